/*
 * Builds the scene objects of one structure and stores their handles in its Structure component.
 * BuildStructure creates and binds the root, then, given a layout entry, adds a terrace, a hidden
 * body and the helpers for camera, ring, players and window. What must vanish with a locked
 * structure hangs on the body; what has its own visibility hangs on the root. The root is placed
 * before its children are built, because the camera is set by world position.
 */
#include "game/structures/StructureScene.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "game/SelectableObject.h"
#include "game/controllers/CameraController.h"
#include "game/floors/FloorTemplates.h"
#include "game/floors/FloorWindowBubble.h"
#include "game/floors/FloorWindows.h"
#include "game/kit/ChapterLayout.h"
#include "game/kit/ClickBinding.h"
#include "game/kit/GameLayers.h"
#include "game/kit/Looks.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/kit/Windows.h"
#include "game/kit/WorldCanvas.h"
#include "game/structures/Structure.h"
#include "game/structures/UIStructureWindow.h"

#include <DB_Structure.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/ParticleSystem.h>
#include <engine/world/Rotations.h>
#include <engine/world/VirtualCamera.h>
#include <platform/audio/SynthesizedSounds.h>

namespace QF::Game::Components::Stations::Production
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::eTextAnchor;
using ::QF::UI::Core::Components::Alert::UIAlert;

// World units: the tap box around a model, where the ring and the window float.
constexpr Vector3 kBodySize{1.5f, 2.0f, 1.3f};
// Half a unit above the top of the tap box, which is 2 units high.
constexpr float kRingHeight = 2.5f;
// Toward the hotel, so that the badges at its foot stay in the default view beside the hotel's edge.
constexpr Vector3 kWindowPoint{-0.6f, 2.2f, -0.8f};
// The ring: canvas units and world units per canvas unit.
constexpr Vector2 kRingRect{100.0f, 100.0f};
constexpr float kRingInset = 12.0f;
// 100 canvas units at this scale make a ring 0.6 world units wide.
constexpr float kRingScale = 0.006f;
// The window, in canvas units at the floors' windows' scale.
constexpr Vector2 kWindowSize{540.0f, 330.0f};
// The info strip and the button strip take 110 + 120 = 230 of the window's 330 units in height;
// the other 100 are left for paddings and the gap.
constexpr float kInfoHeight = 110.0f;
constexpr float kInfoIcon = 96.0f;
constexpr float kButtonHeight = 120.0f;
constexpr float kUseWidth = 200.0f;
// The button row is 120 + 200 + 150 = 470 units wide, so 70 of the window's 540 remain for the
// spacing and side paddings. Widening a button uses up that reserve.
constexpr float kResetWidth = 150.0f;
// A tap nods the model; a use makes it jump.
constexpr float kSelectNod = 0.05f;
constexpr float kSelectSeconds = 0.2f;
constexpr float kUseJump = 0.15f;
constexpr float kUseSeconds = 0.35f;
constexpr float kShowFromScale = 0.85f;
// The badges: the kit's badge size, the clock inset in its disc.
constexpr float kBadgeSize = 64.0f;
// Leaves the icon 64 - 2 * 12 = 40 units across.
constexpr float kBadgeInset = 12.0f;
// The terrace a structure stands on, beside its floor: shown from the start, the structure appearing on it.
constexpr Vector3 kTerraceSize{1.7f, 0.2f, 2.4f};
constexpr Vector3 kTerraceShift{0.3f, 0.0f, 0.3f};

void BuildActiveFX(Engine::GameObject& _body, Structure& _structure)
{
    // A child of the body, so the sparkles cannot show while the body is inactive.
    Engine::GameObject& object = *Engine::GameObject::Create("ActiveFX", &_body);
    object.transform().localPosition = {0.0f, kBodySize.y / 2, 0.0f};
    auto& fx = *object.AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::Settings sparkles;
    // The effect must not start when the body is first shown, only when it is played.
    sparkles.playOnAwake = false;
    sparkles.startColor = Style::kCash;
    sparkles.startLifetime = 1.0f;
    sparkles.startSpeed = 0.8f;
    sparkles.startSize = 0.08f;
    // At 10 particles a second, each living one second, about 10 are in the air at a time.
    sparkles.emissionRate = 10.0f;
    sparkles.spreadAngle = 40.0f;
    fx.SetSettings(sparkles);
    _structure.m_ActiveFX = &fx;
}

void BuildCamera(Engine::GameObject& _root, Structure& _structure, const Kit::LayoutCamera& _camera)
{
    // On the root and not the body, so that hiding the body does not switch the camera off.
    Engine::GameObject& object = *Engine::GameObject::Create("StructureCamera", &_root);
    // Layout cameras are world places; the structure's object is at its own position.
    object.transform().SetPosition(_camera.Position);
    // The direction is taken between world points but set as a local rotation; the two agree as
    // long as the root and its parents are not rotated.
    object.transform().localRotation = Engine::LookRotation(_camera.LookAt - _camera.Position);
    auto& camera = *object.AddComponent<Engine::VirtualCamera>();
    // Starts at the unfocused priority, so building a structure does not claim the view.
    camera.SetPriority(Controllers::CameraController::kUnfocusPriority);
    Engine::LensSettings lens;
    lens.orthographicSize = _camera.OrthographicSize;
    camera.SetLens(lens);
    _structure.VirtualCamera = &camera;
}

void BuildRing(Engine::GameObject& _root, Structure& _structure)
{
    Kit::Node ring =
        Kit::WorldCanvas("ProgressCircle", _root, kRingRect, kRingScale, {0.0f, kRingHeight, 0.0f});
    // ProgressSlider is the ring's image and ProgressCircle the whole canvas object: one takes the
    // progress, the other is switched on and off.
    _structure.ProgressSlider = &Kit::ProgressRing(ring, Style::kPanel, Style::kPrimary, kRingInset);
    _structure.ProgressCircle = &ring.Object();
    // Full at the start, amber halfway, red at the end.
    _structure.gradient =
        Engine::Gradient{{0.0f, Style::kDanger}, {0.5f, Style::kSecondary}, {1.0f, Style::kPrimary}};
    // No skill is running when the scene is built.
    ring.Object().SetActive(false);
}

// A badge at `_anchor`: a disc of `_color` with `_icon` (or "!"), popping in.
UIAlert& Badge(const Kit::Node& _anchor, const std::string& _name, Engine::UI::Color _color,
               const char* _icon)
{
    Kit::Node node = _anchor.Child(_name).Centered({kBadgeSize, kBadgeSize});
    auto& badge = node.Add<UIAlert>();
    // The alert component sits on the outer node and its visuals in this child, so hiding the
    // Container leaves the component itself active.
    Kit::Node container = node.Child("Container");
    badge.Container = &container.Object();
    container.Child("Disc").Icon("ui/circle", _color);
    if (_icon != nullptr)
        container.Child("Icon")
            .Stretch(kBadgeInset, kBadgeInset, kBadgeInset, kBadgeInset)
            .Icon(_icon, Style::kWhite);
    else
        container.Child("Mark").Label("!", Style::kBodyText, Style::kTextOnDark, eTextAnchor::MiddleCenter,
                                      true);
    badge.FbToggle = &Kit::AddPopInPlayer(node.Object());
    return badge;
}

// Builds the world window on a speech bubble: an info strip on top, a button strip below and two
// badges outside the container. Every widget the window component works with is stored in it here,
// and the three buttons are bound to its methods.
void BuildWindow(Engine::GameObject& _root, Structure& _structure)
{
    UI::Bubble bubble = UI::BuildBubble(_root, "StructureWindow", {kWindowPoint, {0.0f, 0.0f, -1.0f}},
                                        kWindowSize, Kit::kWorldWindowSortingOrder);
    auto& window = bubble.Canvas.Add<UI::UIStructureWindow>();
    window.Container = &bubble.Container.Object();
    // Given both the canvas and the container, so the animation belongs to the window while the
    // badges beside the container are left alone.
    window.FbToggle = &Kit::AddWindowPlayer(bubble.Canvas, bubble.Container, &bubble.Container);
    window.bubbleArrow = bubble.Arrow;
    const Kit::Node& panel = bubble.Panel;

    Kit::Node info = panel.Child("Info").Top(kInfoHeight, Style::kSpacing, Style::kPadding);
    window.infoIcon =
        &info.Child("Icon").At({0, 0.5f}, {kInfoIcon, kInfoIcon}).Icon("icon/skill-collect-all-tip");
    // The left inset is the icon's 96 units plus one spacing, so long texts never run under the
    // icon.
    window.infoText = &info.Child("Text")
                           .Stretch(kInfoIcon + Style::kSpacing, 0, 0, 0)
                           .Label("", Style::kBodyText, Style::kTextOnLight, eTextAnchor::MiddleLeft, true);

    Kit::Node buttons = panel.Child("Buttons").Bottom(kButtonHeight, Style::kSpacing, Style::kPadding);
    auto& select =
        Kit::IconButton(buttons.Child("SelectButton").At({0, 0.5f}, {kButtonHeight, kButtonHeight}),
                        "icon/guest", Style::kHeader);
    window.selectBtn = &select;
    Kit::BindClick(select, window, &UI::UIStructureWindow::OnClickPlaneSelectBtn);
    // Placed at a fixed offset behind the select button, so it stays where it is even when that
    // button is hidden.
    auto& use =
        Kit::Button(buttons.Child("UseButton")
                        .At({0, 0.5f}, {kUseWidth, kButtonHeight}, {kButtonHeight + Style::kSpacing, 0}),
                    std::string(UI::UIStructureWindow::kUseText), Style::kPrimary);
    window.activeBtn = &use;
    // Kept apart from the button because its caption changes while the window is in use.
    window.buttonText = Kit::ButtonLabel(use);
    Kit::BindClick(use, window, &UI::UIStructureWindow::OnClickUnlockBtn);
    Kit::Node resetNode = buttons.Child("ResetButton").At({1, 0.5f}, {kResetWidth, kButtonHeight});
    auto& reset = Kit::Button(resetNode, "Skip", Style::kSecondary);
    // ButtonLabel may return null; the colour is set only when there is a label. The light button
    // face needs the dark text.
    if (Engine::UI::Text* label = Kit::ButtonLabel(reset))
        label->SetColor(Style::kTextOnLight);
    window.freeBtn = &reset;
    Kit::BindClick(reset, window, &UI::UIStructureWindow::OnClickFreeBtn);
    // Hidden at first; the window holds the button through freeBtn and can bring it back.
    resetNode.Active(false);

    // Outside the container: they show while the window is away, where its arrow points (over the structure).
    Kit::Node anchor =
        bubble.Canvas.Child("AlertAnchor")
            .At({bubble.Canvas.Rect().pivot().x, 0}, {Style::kTouchTarget, Style::kTouchTarget});
    // Both badges are centred on the same anchor and would cover each other, so they are meant to
    // show in turn.
    window.structureActiveAlert = &Badge(anchor, "ReadyBadge", Style::kBadge, nullptr);
    window.structureDeActiveAlert = &Badge(anchor, "CooldownBadge", Style::kSecondary, "icon/clock");
    _structure.structureWindow = &window;
}

void BuildPlayers(Engine::GameObject& _root, Engine::GameObject& _body, Engine::GameObject& _model,
                  Structure& _structure)
{
    // The nod and the jump scale the model, whereas the appearance below scales the body around
    // it. Working on different objects, they can overlap without overwriting each other's scale.
    // Both model players end at full size, at peaks of 1.05 and 1.15.
    _structure.fbSelectStation =
        &AddScalePlayer(_root, _model, Vector3::one(),
                        Vector3{1 + kSelectNod, 1 + kSelectNod, 1 + kSelectNod}, UpAndBack(), kSelectSeconds);
    _structure.fbUseSkill = &AddScalePlayer(_root, _model, Vector3::one(), Vector3::one() * (1 + kUseJump),
                                            UpAndBack(), kUseSeconds);
    Kit::AddSound(*_structure.fbUseSkill, Platform::SoundKeys::kLevelUp, Style::kRewardVolume);
    // Grows from 0.85 to 1; the OutBack ease overshoots full size briefly before settling.
    _structure.ShowFB =
        &AddScalePlayer(_root, _body, Vector3::one() * kShowFromScale, Vector3::one(),
                        Engine::Tween::FromEase(Engine::eEase::OutBack), Style::kWindowShowSeconds);
}

} // namespace

Structure& BuildStructure(Engine::GameObject& _structures, const DB_Structure& _row,
                          const Kit::LayoutStructure* _layout)
{
    Engine::GameObject& root = *Engine::GameObject::Create(_row.name(), &_structures);
    auto& structure = *root.AddComponent<Structure>();
    // Bound before the layout is looked at, so a structure without an entry still has its row.
    structure.BindTo(_row);
    // On this path the container, camera, ring, window and players stay empty handles; code using
    // them has to allow for that.
    if (_layout == nullptr)
        return structure;
    // Must come before BuildCamera: the camera is a child placed in world coordinates, and moving
    // the root afterwards would carry it along.
    root.transform().localPosition = _layout->Position;
    // Lowered by half its 0.2 thickness, so its upper face lies at the root's height, where the
    // model stands. It hangs on the root and is therefore visible while the body is hidden.
    Kit::Looks::Block(root, "Terrace", kTerraceSize, kTerraceShift - Vector3{0.0f, kTerraceSize.y / 2, 0.0f},
                      Style::kFloorSlab);

    Engine::GameObject& body = *Engine::GameObject::Create("Container", &root);
    body.SetLayer(Kit::GameLayers::World);
    structure.container = &body;
    // Left empty here; CreateStructureModel fills it, and the scaling players keep working when
    // the model in it is replaced.
    Engine::GameObject& model = *Engine::GameObject::Create("Model", &body);
    structure.modelContainer = &model;
    // The tap target, on the body: a locked structure takes no tap.
    auto& collider = *body.AddComponent<Engine::BoxCollider>();
    collider.SetSize(kBodySize);
    // Raised by half its height, so the box reaches from the ground at 0 up to 2.
    collider.SetCenter({0.0f, kBodySize.y / 2, 0.0f});
    body.AddComponent<SelectableObject>();
    BuildActiveFX(body, structure);
    // Hidden until the stage starts and the lock is read.
    body.SetActive(false);

    // These four attach to the root. The players also need the body and the model, so they come
    // after both exist.
    BuildCamera(root, structure, _layout->Camera);
    BuildRing(root, structure);
    BuildPlayers(root, body, model, structure);
    BuildWindow(root, structure);
    return structure;
}

} // namespace QF::Game::Components::Stations::Production
