#include "game/floors/FloorTemplates.h"

#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/Tip.h"
#include "game/ui/build/Style.h"

#include <engine/GameObject.h>
#include <engine/fx/AnimationCurve.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>

#include <utility>

namespace QF::Game::Components
{
namespace
{

namespace Style = UI::Style;

// World units.
constexpr Engine::Vector3 kTipStackSize{0.3f, 0.15f, 0.3f};
constexpr Engine::Vector3 kChestSize{0.5f, 0.4f, 0.35f};
constexpr float kLabelHeight = 0.45f;
// The amount label: canvas units per world unit, and its rectangle in canvas units.
constexpr float kLabelScale = 0.005f;
constexpr Engine::Vector2 kLabelRect{200.0f, 60.0f};
// Seconds.
constexpr float kTipPickupSeconds = 0.3f;
constexpr float kChestOpenSeconds = 0.4f;

Engine::GameObject& Model(Engine::GameObject& _root, Engine::Vector3 _size, Engine::UI::Color _color)
{
    Engine::GameObject& model = *Engine::GameObject::Create("Model", &_root);
    model.transform().localPosition = {0.0f, _size.y / 2.0f, 0.0f};
    model.transform().localScale = _size;
    model.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Box, Engine::Material{"Model", _color});
    return model;
}

void Collider(Engine::GameObject& _root, Engine::Vector3 _size)
{
    auto& collider = *_root.AddComponent<Engine::BoxCollider>();
    collider.SetSize(_size);
    collider.SetCenter({0.0f, _size.y / 2.0f, 0.0f});
}

// A player (started by code) of one scale tween of `_target`.
Engine::FeedbackPlayer& ScalePlayer(Engine::GameObject& _owner, Engine::GameObject& _target,
                                    Engine::Vector3 _from, Engine::Vector3 _to, Engine::Tween _curve,
                                    float _seconds)
{
    Engine::GameObject& holder = *Engine::GameObject::Create(_owner.name + "Player", &_owner);
    auto& player = *holder.AddComponent<Engine::FeedbackPlayer>();
    player.InitializationMode = Engine::eInitializationMode::Script;
    auto& scale = player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_target;
    scale.From = _from;
    scale.To = _to;
    scale.Curve = std::move(_curve);
    scale.SetFeedbackDuration(_seconds);
    return player;
}

} // namespace

void BuildTipTemplate(Engine::GameObject& _root)
{
    auto& tip = *_root.AddComponent<Tip>();
    Engine::GameObject& stack = Model(_root, kTipStackSize, Style::kCash);
    Collider(_root, kTipStackSize);

    Engine::UI::RectTransform& label = Engine::UI::RectTransform::CreateObject("Amount", &_root);
    label.SetSizeDelta(kLabelRect);
    label.transform().localPosition = {0.0f, kLabelHeight, 0.0f};
    label.transform().localScale = {kLabelScale, kLabelScale, kLabelScale};
    label.gameObject().AddComponent<Engine::UI::Canvas>()->SetRenderMode(Engine::UI::eRenderMode::WorldSpace);
    auto& text = *label.gameObject().AddComponent<Engine::UI::Text>();
    text.SetFont(Style::kBoldFont);
    text.SetFontSize(Style::kSmallText);
    text.SetColor(Style::kTextOnLight);
    text.SetAlignment(Engine::UI::eTextAnchor::MiddleCenter);
    tip.tipAmountText = &text;

    tip.fbPickup = &ScalePlayer(stack, stack, kTipStackSize, Engine::Vector3::zero(),
                                Engine::Tween::FromEase(Engine::eEase::InBack), kTipPickupSeconds);
}

void BuildUnlockerChestTemplate(Engine::GameObject& _root)
{
    auto& chest = *_root.AddComponent<ObjectUnlockerChest>();
    Engine::GameObject& container = *Engine::GameObject::Create("Container", &_root);
    Engine::GameObject& box = Model(container, kChestSize, Style::kSecondary);
    Collider(_root, kChestSize);
    chest.Container = &container;
    chest.fbShow = &ScalePlayer(container, container, Engine::Vector3::zero(), Engine::Vector3::one(),
                                Engine::Tween::FromEase(Engine::eEase::OutBack), Style::kWindowShowSeconds);
    // Up to the pulse size at the middle, back at the end.
    chest.fbIdle = &ScalePlayer(
        box, box, kChestSize, kChestSize * Style::kBadgePulseScale,
        Engine::Tween::FromCurve(Engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}})),
        Style::kBadgePulseSeconds);
    chest.fbUnlock = &ScalePlayer(_root, container, Engine::Vector3::one(), Engine::Vector3::zero(),
                                  Engine::Tween::FromEase(Engine::eEase::InBack), kChestOpenSeconds);
}

} // namespace QF::Game::Components
