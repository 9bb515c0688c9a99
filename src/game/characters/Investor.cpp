/*
 * Builds the investor out of primitive meshes and gives it its walking speed and its answer to a
 * tap. The template puts the logic on the root and the visible body under a separate container,
 * and wires the movement handle that Initialize later reads. A tap ends the investor's life, so
 * listeners are told before the object is destroyed.
 */
#include "game/characters/Investor.h"

#include "game/characters/CharacterMovement.h"
#include "game/kit/GameLayers.h"
#include "game/kit/Looks.h"
#include "game/kit/Style.h"

#include <DB_StatsPlayer.h>
#include <engine/GameObject.h>
#include <engine/world/Animator.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/PathAgent.h>

namespace QF::Game::Components::Characters::Customers
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector3;
using Kit::Looks::Mesh;

// World units: the investor stands a little taller than a guest.
constexpr Vector3 kBodySize{0.26f, 0.44f, 0.26f};
constexpr float kHeadSize = 0.2f;
// Centre of the head: with a size of 0.2 it spans 0.42 to 0.62 and sinks 0.02 into the torso,
// which ends at 0.44, so no gap shows.
constexpr float kHeadY = 0.52f;
constexpr Vector3 kBrimSize{0.26f, 0.02f, 0.26f};
constexpr Vector3 kHatSize{0.16f, 0.16f, 0.16f};
constexpr Vector3 kShadowSize{0.34f, 0.01f, 0.34f};
constexpr Vector3 kColliderSize{0.32f, 0.75f, 0.32f};

} // namespace

void Investor::Initialize()
{
    Character::Initialize();
    Characters::CharacterMovement* movement = CharacterMovement.Get();
    if (movement == nullptr)
        return;
    // Without statistics the multiplier falls back to 1.
    const auto stats = DB_StatsPlayer::E_Default();
    movement->ChangeSpeed(stats != nullptr ? stats->CustomerWalkSpeed() : 1.0f);
}

void Investor::Interact()
{
    if (OnInteracted())
        OnInteracted()();
    Engine::GameObject::Destroy(&gameObject());
}

void BuildInvestorTemplate(Engine::GameObject& _root)
{
    _root.SetLayer(Kit::GameLayers::World);
    // The Character before its movement: the movement finds it when created.
    auto& investor = *_root.AddComponent<Investor>();
    auto& movement = *_root.AddComponent<Characters::CharacterMovement>();
    movement.pathAgent = _root.AddComponent<Engine::PathAgent>();
    investor.CharacterMovement = &movement;
    investor.Animator = _root.AddComponent<Engine::Animator>();

    Engine::GameObject& container = *Engine::GameObject::Create("Body", &_root);
    investor.container = &container;
    // The height is halved because the capsule is taken as two units tall at scale 1: 0.44 / 2 =
    // 0.22, centred at 0.22, which puts its foot at 0.
    Mesh(container, "Torso", Engine::ePrimitiveType::Capsule, {kBodySize.x, kBodySize.y / 2.0f, kBodySize.z},
         {0.0f, kBodySize.y / 2.0f, 0.0f}, Style::kTextOnLight);
    Mesh(container, "Head", Engine::ePrimitiveType::Sphere, Vector3::one() * kHeadSize, {0.0f, kHeadY, 0.0f},
         Style::kSkin);
    // 0.52 + 0.2 * 0.4 = 0.60, just below the top of the head. The hat stands on that height and
    // ends at 0.76.
    const float brimY = kHeadY + kHeadSize * 0.4f;
    Mesh(container, "Brim", Engine::ePrimitiveType::Box, kBrimSize, {0.0f, brimY, 0.0f}, Style::kMessageBand);
    Mesh(container, "Hat", Engine::ePrimitiveType::Box, kHatSize, {0.0f, brimY + kHatSize.y / 2.0f, 0.0f},
         Style::kMessageBand);
    // A child of the root, not of the container, so moving the body leaves the shadow on the
    // ground.
    Mesh(_root, "Shadow", Engine::ePrimitiveType::Sphere, kShadowSize, {0.0f, kShadowSize.y / 2.0f, 0.0f},
         Style::kShadow, false);

    auto& collider = *_root.AddComponent<Engine::BoxCollider>();
    collider.SetSize(kColliderSize);
    // Centred at half its height, so the box reaches from the ground to 0.75, about the top of the
    // hat.
    collider.SetCenter({0.0f, kColliderSize.y / 2.0f, 0.0f});
}

} // namespace QF::Game::Components::Characters::Customers
