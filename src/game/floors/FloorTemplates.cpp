/*
 * Builds the two tappable floor objects, the tip pile and the unlock chest, out of boxes,
 * colliders and scale motions. Registration ties each template path to its builder, and a builder
 * receives the root object to fill. It adds the game component first, then the parts, and stores
 * pointers to the texts and players in that component's fields. The motions share one helper,
 * AddScalePlayer, and differ in which object of the tree they scale, which decides what shrinks
 * along and what keeps its size.
 */
#include "game/floors/FloorTemplates.h"

#include "game/SelectableObject.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/Tip.h"
#include "game/kit/GameLayers.h"
#include "game/kit/Node.h"
#include "game/kit/ObjectTemplates.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/WorldCanvas.h"

#include <engine/GameObject.h>
#include <engine/fx/AnimationCurve.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/ui/Text.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>
#include <platform/audio/SynthesizedSounds.h>

#include <utility>

namespace QF::Game::Components
{
namespace
{

namespace Style = Kit::Style;

// World units.
constexpr Engine::Vector3 kTipStackSize{0.3f, 0.15f, 0.3f};
constexpr Engine::Vector3 kChestSize{0.5f, 0.4f, 0.35f};
constexpr float kLabelHeight = 0.45f;
// The amount label: world units per canvas unit (its small label reads 34 px at the reference), and its
// rectangle in canvas units.
constexpr float kLabelScale = Style::kWorldCanvasScale;
constexpr Engine::Vector2 kLabelRect{150.0f, 56.0f};
constexpr const char* kLabelPlate = "ui/panel";
constexpr const char* kLabelBorder = "ui/frame";
// Seconds.
constexpr float kTipPickupSeconds = 0.3f;
constexpr float kChestOpenSeconds = 0.4f;

Engine::GameObject& Model(Engine::GameObject& _root, Engine::Vector3 _size, Engine::UI::Color _color)
{
    Engine::GameObject& model = *Engine::GameObject::Create("Model", &_root);
    // The box is centred on its own origin, so it is raised by half its height to stand on the
    // root's floor: the chest, 0.4 high, gets its centre at 0.2.
    model.transform().localPosition = {0.0f, _size.y / 2.0f, 0.0f};
    model.transform().localScale = _size;
    model.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Box, Engine::Material{"Model", _color});
    return model;
}

void SetLayerInTree(Engine::GameObject& _object, int _layer)
{
    _object.SetLayer(_layer);
    for (const auto& child : _object.children())
        SetLayerInTree(*child, _layer);
}

// The tap target: the collider on the root, on the layer world taps look at.
void Collider(Engine::GameObject& _root, Engine::Vector3 _size)
{
    _root.SetLayer(Kit::GameLayers::World);
    auto& collider = *_root.AddComponent<Engine::BoxCollider>();
    collider.SetSize(_size);
    // The same half-height lift as in Model, so the tap box covers the visible box when both get
    // the same size.
    collider.SetCenter({0.0f, _size.y / 2.0f, 0.0f});
}

} // namespace

void RegisterFloorTemplates()
{
    Kit::ObjectTemplates::Register(kTipTemplate, "Tip", &BuildTipTemplate);
    Kit::ObjectTemplates::Register(kUnlockerChestTemplate, "UnlockerChest", &BuildUnlockerChestTemplate);
}

Engine::Tween UpAndBack()
{
    // Each key gives time, value, incoming and outgoing slope. The curve leaves 0 steeply, is flat
    // at its peak of 1 and falls back as steeply, so a tween using it ends on its From value, not
    // on To.
    return Engine::Tween::FromCurve(Engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}));
}

Engine::FeedbackPlayer& AddScalePlayer(Engine::GameObject& _owner, Engine::GameObject& _target,
                                       Engine::Vector3 _from, Engine::Vector3 _to, Engine::Tween _curve,
                                       float _seconds)
{
    // The player gets a holder of its own, so one owner can carry several players, and the owner
    // may differ from the object being scaled.
    Engine::GameObject& holder = *Engine::GameObject::Create(_owner.name + "Player", &_owner);
    auto& player = *holder.AddComponent<Engine::FeedbackPlayer>();
    // Script mode means that nothing moves until code plays it.
    player.InitializationMode = Engine::eInitializationMode::Script;
    auto& scale = player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_target;
    scale.From = _from;
    scale.To = _to;
    scale.Curve = std::move(_curve);
    scale.SetFeedbackDuration(_seconds);
    return player;
}

void BuildTipTemplate(Engine::GameObject& _root)
{
    auto& tip = *_root.AddComponent<Tip>();
    // The stack only owns the pick-up player below; the player's target is the root, so the label
    // shrinks together with the box.
    Engine::GameObject& stack = Model(_root, kTipStackSize, Style::kCash);
    Collider(_root, kTipStackSize);
    _root.AddComponent<SelectableObject>(); // a tap picks the pile

    // The amount on a cream plate, readable over any station colour.
    Kit::Node label = Kit::WorldCanvas("Amount", _root, kLabelRect, kLabelScale, {0.0f, kLabelHeight, 0.0f});
    label.Child("Plate").Stretch().Image(kLabelPlate, Style::kPanel);
    label.Child("Border").Stretch().Image(kLabelBorder, Style::kPanelBorder);
    tip.tipAmountText = &label.Child("Text").Stretch().Label("0", Style::kSmallText, Style::kTextOnLight,
                                                             Engine::UI::eTextAnchor::MiddleCenter, true);

    // The whole pile shrinks away.
    tip.fbPickup = &AddScalePlayer(stack, _root, Engine::Vector3::one(), Engine::Vector3::zero(),
                                   Engine::Tween::FromEase(Engine::eEase::InBack), kTipPickupSeconds);
    // The sound joins the pick-up player, so one play call starts both the shrinking and the
    // sound.
    Kit::AddSound(*tip.fbPickup, Platform::SoundKeys::kTip);
}

void BuildUnlockerChestTemplate(Engine::GameObject& _root)
{
    auto& chest = *_root.AddComponent<ObjectUnlockerChest>();
    // The container separates two motions: showing and opening scale it between 0 and 1, while the
    // idle pulse scales the box inside. On one shared object they would overwrite each other's
    // scale.
    Engine::GameObject& container = *Engine::GameObject::Create("Container", &_root);
    Engine::GameObject& box = Model(container, kChestSize, Style::kSecondary);
    // The collider sits on the root, outside the container, so the tap area keeps its full size
    // while the chest appears, pulses or opens.
    Collider(_root, kChestSize);
    chest.Container = &container;
    chest.fbShow =
        &AddScalePlayer(container, container, Engine::Vector3::zero(), Engine::Vector3::one(),
                        Engine::Tween::FromEase(Engine::eEase::OutBack), Style::kWindowShowSeconds);
    // Up to the pulse size at the middle, back at the end.
    chest.fbIdle = &AddScalePlayer(box, box, kChestSize, kChestSize * Style::kBadgePulseScale, UpAndBack(),
                                   Style::kBadgePulseSeconds);
    // Its holder hangs on the root, outside the container that this motion takes down to zero. The
    // container stays at zero scale afterwards, until something such as fbShow raises it again.
    chest.fbUnlock = &AddScalePlayer(_root, container, Engine::Vector3::one(), Engine::Vector3::zero(),
                                     Engine::Tween::FromEase(Engine::eEase::InBack), kChestOpenSeconds);
    Kit::AddSound(*chest.fbUnlock, Platform::SoundKeys::kChestOpen);
}

} // namespace QF::Game::Components
