/*
 * Builds the object tree of a guest out of primitive meshes, world canvases and feedback players,
 * and wires its components to each other. BuildCustomerTemplate puts the Customer on the root
 * first, since the helpers called later store what they create in its fields. The body and hair
 * hang under one container, the shadow, collider, puffs and labels on the root. Measures are world
 * units from the guest's feet, except the canvas rectangles, which a scale turns into world units.
 * The angry puffs, speech bubble, status and progress circle start out idle or hidden.
 */
#include "game/characters/CustomerTemplate.h"

#include "game/characters/Customer.h"
#include "game/characters/CustomerAction_DoWork.h"
#include "game/characters/CustomerAction_Exit.h"
#include "game/characters/CustomerAction_MoveNextAction.h"
#include "game/characters/CustomerAction_WaitReception.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerMovement.h"
#include "game/characters/CustomerSkinController.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/floors/FloorTemplates.h"
#include "game/kit/GameLayers.h"
#include "game/kit/Looks.h"
#include "game/kit/Node.h"
#include "game/kit/Style.h"
#include "game/kit/WorldCanvas.h"
#include "game/ui/gameplay/PricePerMilInfoUI.h"

#include "core/customfeedbacks/PositionAxisFeedback.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/LocalScaleStep.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/world/Animator.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/ParticleSystem.h>
#include <engine/world/PathAgent.h>

#include <array>
#include <string>

namespace QF::Game::Components::Characters::Customers
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector3;
using Kit::Looks::Mesh;

// World units: a guest stands 0.6 tall.
constexpr Vector3 kBodySize{0.24f, 0.4f, 0.24f};
// The head's centre is at 0.48 and the torso ends at 0.4, so the 0.2 wide head sinks a little into
// it.
constexpr float kHeadSize = 0.2f;
constexpr float kHeadY = 0.48f;
constexpr Vector3 kShadowSize{0.32f, 0.01f, 0.32f};
constexpr Vector3 kColliderSize{0.3f, 0.65f, 0.3f};
// The three body colours among the guests' tones.
constexpr std::array kBodyTones = {0, 1, 2};
// Over the guest: world units per canvas unit and heights of the status, price, bubble and circle.
constexpr float kLabelScale = 0.006f;
// The price reads as the tip piles' amounts do.
constexpr float kPriceScale = Style::kWorldCanvasScale;
// At kLabelScale the 260 by 50 status is 1.56 by 0.3 units, and the 72 wide bubble about 0.43.
constexpr float kInfoY = 1.15f;
constexpr float kPriceY = 1.1f;
// Bubble and circle share one height, so they would overlap if both were shown at once.
constexpr float kBubbleY = 0.85f;
constexpr float kCircleY = 0.85f;
constexpr Engine::Vector2 kInfoRect{260.0f, 50.0f};
constexpr Engine::Vector2 kPriceRect{170.0f, 52.0f};
constexpr float kPlusWidth = 24.0f;
// How far the price floats up while it shows (world units).
constexpr float kPriceRise = 0.5f;
constexpr Engine::Vector2 kBubbleRect{72.0f, 72.0f};
constexpr Engine::Vector2 kCircleRect{64.0f, 64.0f};
// Taken off on each side: the 64 wide circle gets a 48 wide fill, leaving a rim of 8 of its back.
constexpr float kCircleInset = 8.0f;
// The price label: pops up, stays, shrinks away (seconds).
constexpr float kPriceStaySeconds = 1.0f;
// A tapped guest grows by this share and back.
constexpr float kTapNodScale = 1.15f;
// The angry puffs over the head.
constexpr float kAngryY = 0.7f;

// A capsule body with its head; the capsule primitive is 2 tall.
Engine::GameObject& Body(Engine::GameObject& _container, int _index)
{
    // The index picks the tone and is not range-checked, so it has to stay below the size of
    // kBodyTones.
    Engine::GameObject& body = *Engine::GameObject::Create("Body" + std::to_string(_index), &_container);
    // Half the height serves as both scale and offset: a 2 tall capsule scaled by 0.2 is 0.4 tall,
    // and its centre at 0.2 puts its lower end at 0.
    Mesh(body, "Torso", Engine::ePrimitiveType::Capsule, {kBodySize.x, kBodySize.y / 2.0f, kBodySize.z},
         {0.0f, kBodySize.y / 2.0f, 0.0f}, Style::GuestColor(kBodyTones[static_cast<std::size_t>(_index)]));
    Mesh(body, "Head", Engine::ePrimitiveType::Sphere, Vector3::one() * kHeadSize, {0.0f, kHeadY, 0.0f},
         Style::kSkin);
    return body;
}

// Short (a cap), bun (a cap with a ball on top), tall (a standing capsule).
std::array<Engine::GameObject*, 3> HairStyles(Engine::GameObject& _container)
{
    // 0.48 + 0.2 * 0.3 = 0.54, above the middle of the head, so the caps cover its upper part.
    const float top = kHeadY + kHeadSize * 0.3f;
    Engine::GameObject& shortHair = *Engine::GameObject::Create("HairShort", &_container);
    Mesh(shortHair, "Cap", Engine::ePrimitiveType::Sphere, {0.21f, 0.1f, 0.21f}, {0.0f, top, 0.0f},
         Style::kHair);
    Engine::GameObject& bun = *Engine::GameObject::Create("HairBun", &_container);
    Mesh(bun, "Cap", Engine::ePrimitiveType::Sphere, {0.21f, 0.1f, 0.21f}, {0.0f, top, 0.0f}, Style::kHair);
    Mesh(bun, "Bun", Engine::ePrimitiveType::Sphere, Vector3::one() * 0.09f, {0.0f, top + 0.07f, 0.0f},
         Style::kHair);
    Engine::GameObject& tall = *Engine::GameObject::Create("HairTall", &_container);
    // Scaled by 0.08 the capsule is 0.16 tall; centred at 0.58 it stands from 0.5 to 0.66 and so
    // starts inside the head.
    Mesh(tall, "Crest", Engine::ePrimitiveType::Capsule, {0.12f, 0.08f, 0.12f}, {0.0f, top + 0.04f, 0.0f},
         Style::kHair);
    return {&shortHair, &bun, &tall};
}

Engine::FeedbackPlayer& AddScaleStep(Engine::FeedbackPlayer& _player, Engine::GameObject& _target,
                                     Vector3 _from, Vector3 _to, Engine::eEase _ease, float _seconds,
                                     float _delay = 0.0f)
{
    // The delay counts from the start of the player, so a step that follows another has to include
    // that one's duration, as the price's shrinking does.
    auto& scale = _player.AddFeedback<Engine::LocalScaleStep>();
    scale.Target = &_target;
    scale.From = _from;
    scale.To = _to;
    scale.Curve = Engine::Tween::FromEase(_ease);
    scale.Timing.InitialDelay = _delay;
    scale.SetFeedbackDuration(_seconds);
    return _player;
}

Engine::FeedbackPlayer& Player(Engine::GameObject& _owner, const std::string& _name)
{
    // The player gets an object of its own, so playing does not depend on the animated object
    // being active.
    auto& player = *Engine::GameObject::Create(_name, &_owner)->AddComponent<Engine::FeedbackPlayer>();
    player.InitializationMode = Engine::eInitializationMode::Script;
    return player;
}

void AngryParticle(Engine::GameObject& _root, Customer& _guest)
{
    Engine::GameObject& object = *Engine::GameObject::Create("Angry", &_root);
    object.transform().localPosition = {0.0f, kAngryY, 0.0f};
    auto& particle = *object.AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::Settings settings;
    settings.playOnAwake = false;
    settings.startColor = Style::kDanger;
    settings.startSize = 0.06f;
    settings.startSpeed = 0.4f;
    settings.startLifetime = 0.6f;
    // Six puffs a second living 0.6 s make about 4 at a time, well under the cap of 8; each drifts
    // 0.4 * 0.6 = 0.24 units.
    settings.emissionRate = 6.0f;
    settings.maxParticles = 8;
    particle.SetSettings(settings);
    _guest.m_AngryParticle = &particle;
}

void SpeechBubble(Engine::GameObject& _root, Customer& _guest)
{
    Kit::Node bubble = Kit::WorldCanvas("Speech", _root, kBubbleRect, kLabelScale, {0.0f, kBubbleY, 0.0f});
    bubble.Child("Plate").Stretch().Image("ui/circle", Style::kPanel);
    bubble.Child("Border").Stretch().Image("ui/ring", Style::kPanelBorder);
    bubble.Child("Icon").Stretch(14, 14, 14, 14).Icon("icon/clock", Style::kHeader);
    Engine::GameObject& object = bubble.Rect().gameObject();
    // Off until CustomerAction_WaitReception switches it on at the desk through m_SpeechContainer;
    // that step plays m_HideSpeechFB once the guest has been checked in.
    object.SetActive(false);
    _guest.m_SpeechContainer = &object;
    Engine::FeedbackPlayer& hide = Player(_root, "HideSpeech");
    // The shrinking starts from kLabelScale, the canvas's normal scale; starting from 1 would blow
    // the bubble up about 167 times.
    AddScaleStep(hide, object, Vector3::one() * kLabelScale, Vector3::zero(), Engine::eEase::InBack,
                 Style::kWindowHideSeconds);
    _guest.m_HideSpeechFB = &hide;
}

void InfoText(Engine::GameObject& _root, Customer& _guest)
{
    Kit::Node info = Kit::WorldCanvas("Info", _root, kInfoRect, kLabelScale, {0.0f, kInfoY, 0.0f});
    _guest.m_InfoText = &info.Child("Text").Stretch().Label("", Style::kSmallText, Style::kTextOnLight,
                                                            Engine::UI::eTextAnchor::MiddleCenter, true);
    // A status for whoever looks into the scene; players never see it.
    info.Rect().gameObject().SetActive(false);
}

void ProgressCircle(Engine::GameObject& _root, Customer& _guest)
{
    Kit::Node circle = Kit::WorldCanvas("Progress", _root, kCircleRect, kLabelScale, {0.0f, kCircleY, 0.0f});
    circle.Child("Back").Stretch().Image("ui/circle", Style::kShadow);
    Engine::UI::Image& fill = circle.Child("Fill")
                                  .Stretch(kCircleInset, kCircleInset, kCircleInset, kCircleInset)
                                  .Image("ui/circle", Style::kPrimary);
    // A radial fill starting at the top: an amount of 0.25 shows a quarter of the circle, and it
    // begins at 0, empty.
    fill.SetType(Engine::UI::eImageType::Filled);
    fill.SetFillMethod(Engine::UI::eFillMethod::Radial360);
    fill.SetFillOrigin(static_cast<int>(Engine::UI::eOrigin360::Top));
    fill.SetFillAmount(0.0f);
    circle.Rect().gameObject().SetActive(false);
    _guest.ProgressCircle = &circle.Rect().gameObject();
    _guest.ProgressSlider = &fill;
}

// "+ amount" floating up from the guest who just paid: it pops up, rises while it stays, and shrinks away.
void PriceLabel(Engine::GameObject& _root, Customer& _guest)
{
    Kit::Node label = Kit::WorldCanvas("Price", _root, kPriceRect, kPriceScale, {0.0f, kPriceY, 0.0f});
    label.Child("Plate").Stretch().Image("ui/panel", Style::kPanel);
    label.Child("Border").Stretch().Image("ui/frame", Style::kCash);
    label.Child("Plus")
        .At({0.0f, 0.5f}, {kPlusWidth, kPriceRect.y}, {Style::kSpacing / 2, 0})
        .Label("+", Style::kSmallText, Style::kTextOnLight, Engine::UI::eTextAnchor::MiddleRight, true);
    Engine::UI::Text& text =
        label.Child("Text")
            .Stretch(Style::kSpacing / 2 + kPlusWidth, 0, Style::kSpacing / 2, 0)
            .Label("0", Style::kSmallText, Style::kTextOnLight, Engine::UI::eTextAnchor::MiddleLeft, true);
    Engine::GameObject& object = label.Rect().gameObject();
    auto& info = *object.AddComponent<UI::Gameplay::PricePerMilInfoUI>();
    info.m_Character = &_guest;
    info.m_PricePerMilText = &text;
    const Vector3 shown = Vector3::one() * kPriceScale;
    Engine::FeedbackPlayer& show = Player(_root, "ShowPrice");
    AddScaleStep(show, object, Vector3::zero(), shown, Engine::eEase::OutBack, Style::kWindowShowSeconds);
    AddScaleStep(show, object, shown, Vector3::zero(), Engine::eEase::InBack, Style::kWindowHideSeconds,
                 Style::kWindowShowSeconds + kPriceStaySeconds);
    auto& rise = show.AddFeedback<Qf::Core::CustomFeedbacks::PositionAxisFeedback>();
    rise.AnimatePositionTarget = &object;
    rise.Space = Qf::Core::CustomFeedbacks::PositionAxisFeedback::Spaces::Local;
    // Fixed end points make each replay rise from 1.1 to 1.6 again, wherever the last one left the
    // label.
    rise.RelativePosition = false;
    rise.InitialPosition = {0.0f, kPriceY, 0.0f};
    rise.DestinationPosition = {0.0f, kPriceY + kPriceRise, 0.0f};
    rise.AnimatePositionTween = Engine::Tween::FromEase(Engine::eEase::OutQuad);
    // Pop-up, stay and shrinking added up, so the rise ends at the same moment as the label
    // vanishes.
    rise.SetFeedbackDuration(Style::kWindowShowSeconds + kPriceStaySeconds + Style::kWindowHideSeconds);
    info.m_ShowFB = &show;
    Engine::FeedbackPlayer& hide = Player(_root, "HidePrice");
    // Zero to zero in no time: the label disappears at once, whatever its size was. It is hidden
    // by scale here, not by switching its object off.
    AddScaleStep(hide, object, Vector3::zero(), Vector3::zero(), Engine::eEase::Linear, 0.0f);
    info.m_HideFB = &hide;
    _guest.m_PricePerMilInfoUI = &info;
}

} // namespace

void BuildCustomerTemplate(Engine::GameObject& _root)
{
    _root.SetLayer(Kit::GameLayers::World);
    // The Character before its movement: the movement finds it when created.
    auto& guest = *_root.AddComponent<Customer>();
    auto& movement = *_root.AddComponent<CustomerMovement>();
    movement.pathAgent = _root.AddComponent<Engine::PathAgent>();
    guest.CharacterMovement = &movement;
    guest.Animator = _root.AddComponent<Engine::Animator>();
    auto& tracker = *_root.AddComponent<CustomerWorkTracker>();
    guest.WorkTracker = &tracker;
    auto& brain = *_root.AddComponent<CustomerBrain>();
    guest.AIBrain = &brain;
    // The steps ask the brain for each other by type: WaitReception for MoveNextAction, and that
    // for DoWork or, with no floor left, for Exit.
    brain.Actions = {_root.AddComponent<AI::CustomerAction_WaitReception>(),
                     _root.AddComponent<AI::CustomerAction_MoveNextAction>(),
                     _root.AddComponent<AI::CustomerAction_DoWork>(),
                     _root.AddComponent<AI::CustomerAction_Exit>()};

    // First child: the animator bobs it while walking; seats lift it.
    Engine::GameObject& container = *Engine::GameObject::Create("Body", &_root);
    // Only what hangs here is lifted by a seat or scaled by the tap nod; the shadow, collider and
    // labels on the root keep their place and size.
    guest.container = &container;
    auto& skin = *_root.AddComponent<CustomerSkinController>();
    // All bodies and hair styles are built and none is switched off here;
    // CustomerSkinController::SetRandomAppearance leaves one of each showing.
    for (int i = 0; i < static_cast<int>(kBodyTones.size()); ++i)
        skin.bodyTypes.emplace_back(&Body(container, i));
    for (Engine::GameObject* hair : HairStyles(container))
        skin.hairStyles.emplace_back(hair);
    guest.m_SkinController = &skin;
    // A sphere flattened to 0.01; raised by half of that, it lies on the floor instead of sinking
    // into it.
    Mesh(_root, "Shadow", Engine::ePrimitiveType::Sphere, kShadowSize, {0.0f, kShadowSize.y / 2.0f, 0.0f},
         Style::kShadow, false);

    auto& collider = *_root.AddComponent<Engine::BoxCollider>();
    collider.SetSize(kColliderSize);
    // Centred at 0.325, half its height, the box reaches from the feet to 0.65, over the head and
    // nearly all of the hair.
    collider.SetCenter({0.0f, kColliderSize.y / 2.0f, 0.0f});

    AngryParticle(_root, guest);
    SpeechBubble(_root, guest);
    InfoText(_root, guest);
    ProgressCircle(_root, guest);
    PriceLabel(_root, guest);
    // A tap: the body nods bigger and back.
    guest.FbOnClick = &AddScalePlayer(container, container, Vector3::one(), Vector3::one() * kTapNodScale,
                                      UpAndBack(), 2 * Style::kPressSeconds);
}

} // namespace QF::Game::Components::Characters::Customers
