/*
 * Assembles workers in code, one for each stage row with a layout place and one for the player.
 * Both kinds go through BuildWorker, which puts the components on a single root object and hangs
 * the body, particles and progress circle under it, storing handles to them on the plane. The
 * callers then add what differs: a bound row for a stage worker, a flag, equipment and name label
 * for the player's own. Speed is set after that, because the movement derives it from the row or
 * the flag.
 */
#include "game/characters/ChapterWorkers.h"

#include "core/utilities/Logger.h"
#include "game/characters/CharacterEquipmentController.h"
#include "game/characters/MainPlane.h"
#include "game/characters/PlaneMovement.h"
#include "game/characters/VehicleBrain.h"
#include "game/characters/WorkerAction_MoveToWork.h"
#include "game/characters/WorkerAction_PerformWork.h"
#include "game/characters/WorkerAction_WaitForWork.h"
#include "game/characters/WorkerWorkTracker.h"
#include "game/floors/FloorTemplates.h"
#include "game/kit/ChapterLayout.h"
#include "game/kit/GameLayers.h"
#include "game/kit/Looks.h"
#include "game/kit/Node.h"
#include "game/kit/Style.h"
#include "game/kit/WorldCanvas.h"

#include <DB_MainPlaneStats.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <DB_Stage.h>
#include <MB_Plane.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/world/Animator.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/ParticleSystem.h>
#include <engine/world/PathAgent.h>
#include <engine/world/Rotations.h>

#include <fmt/format.h>

#include <string>

namespace QF::Game::Components::Characters::ChapterWorkers
{
namespace
{

namespace Style = Kit::Style;
namespace Planes = Components::Characters::Planes;
using Engine::Vector3;
using Kit::ChapterLayout;
using Kit::GameLayers;
using Kit::LayoutPoint;
using Kit::LayoutWorkerStart;

constexpr std::string_view kLogTag = "Chapter Scene";
// World units: the tap box around the worker, where its effects play, and the circle over its head.
constexpr Vector3 kColliderSize{0.4f, 0.6f, 0.4f};
constexpr float kBoardHeight = 0.06f;
constexpr float kHeadHeight = 0.55f;
constexpr float kHandsHeight = 0.3f;
constexpr float kCircleHeight = 1.0f;
// The progress circle and the name label: canvas units and world units per canvas unit.
constexpr Engine::Vector2 kCircleRect{80.0f, 80.0f};
// Taken off each side of the 80 unit circle, so the sweep is 60 units wide and leaves a 10 unit
// band of the disc visible around it.
constexpr float kCircleInset = 10.0f;
// At this scale the 80 unit circle is 80 * 0.004 = 0.32 world units across.
constexpr float kCircleScale = 0.004f;
// The main worker's name reads as a small label of the HUD (its longest name fits at 34 px).
constexpr Engine::Vector2 kNameRect{240.0f, 46.0f};
constexpr float kNameScale = Style::kWorldCanvasScale;
constexpr float kNameHeight = 0.95f;
// A tapped worker pops from this scale back to its own.
constexpr float kTapPopScale = 1.15f;
constexpr float kTapPopSeconds = 0.25f;

// Each emitter gets a child object of its own, which gives it a separate height and separate
// settings while it still travels with the worker.
Engine::ParticleSystem& AddParticles(Engine::GameObject& _parent, const std::string& _name, float _height,
                                     Engine::ParticleSystem::Settings _settings)
{
    Engine::GameObject& object = *Engine::GameObject::Create(_name, &_parent);
    object.transform().localPosition = {0.0f, _height, 0.0f};
    auto& particles = *object.AddComponent<Engine::ParticleSystem>();
    particles.SetSettings(_settings);
    return particles;
}

// Soft grey puffs under the board at normal speed, white streaks during a speed-up or a boost, slow bubbles
// over a sleeping worker, pale blue sparkles at its hands while it cleans.
void BuildParticles(Engine::GameObject& _object, Planes::Plane& _plane)
{
    // The one set that leaves playOnAwake at its default; the other three turn it off and stay
    // silent until something plays them.
    Engine::ParticleSystem::Settings smoke;
    smoke.startColor = Style::Hex(0xB8B8B8, 0.6f);
    smoke.startLifetime = 0.5f;
    smoke.startSpeed = 0.2f;
    smoke.startSize = 0.05f;
    smoke.emissionRate = 4.0f;
    smoke.spreadAngle = 60.0f;
    _plane.m_ParticleSmoke = &AddParticles(_object, "Smoke", kBoardHeight, smoke);

    // Copied from the smoke, so lifetime, speed and size are shared: changing those values above
    // changes the trail as well.
    Engine::ParticleSystem::Settings trail = smoke;
    trail.playOnAwake = false;
    trail.startColor = Style::kWhite;
    trail.emissionRate = 14.0f;
    trail.spreadAngle = 15.0f;
    _plane.m_ParticleTrail = &AddParticles(_object, "Trail", kBoardHeight, trail);

    // Begins from default settings, not from the smoke, so later changes to the smoke do not reach
    // this effect or the next one.
    Engine::ParticleSystem::Settings idle;
    idle.playOnAwake = false;
    idle.startColor = Style::kPanel;
    idle.startLifetime = 1.5f;
    idle.startSpeed = 0.15f;
    idle.startSize = 0.06f;
    idle.emissionRate = 1.5f;
    idle.spreadAngle = 10.0f;
    _plane.m_IdleParticle = &AddParticles(_object, "Sleep", kHeadHeight, idle);

    Engine::ParticleSystem::Settings clean;
    clean.playOnAwake = false;
    clean.startColor = Style::kGem;
    clean.startLifetime = 0.4f;
    clean.startSpeed = 0.5f;
    clean.startSize = 0.04f;
    clean.emissionRate = 12.0f;
    clean.spreadAngle = 50.0f;
    _plane.m_CleanParticle = &AddParticles(_object, "Clean", kHandsHeight, clean);
}

// A cream disc over the head with a green sweep that fills clockwise from the top, and its rim.
void BuildProgressCircle(Engine::GameObject& _object, Planes::Plane& _plane)
{
    // The parts are created from back to front, disc, sweep, rim, so that the sweep lies over the
    // disc and the rim over both.
    Kit::Node circle =
        Kit::WorldCanvas("ProgressCircle", _object, kCircleRect, kCircleScale, {0.0f, kCircleHeight, 0.0f});
    circle.Child("Back").Stretch().Icon("ui/circle", Style::kPanel);
    Engine::UI::Image& fill = circle.Child("Fill")
                                  .Stretch(kCircleInset, kCircleInset, kCircleInset, kCircleInset)
                                  .Icon("ui/circle", Style::kPrimary);
    fill.SetType(Engine::UI::eImageType::Filled);
    fill.SetFillMethod(Engine::UI::eFillMethod::Radial360);
    fill.SetFillOrigin(Engine::UI::eOrigin360::Top);
    fill.SetFillClockwise(true);
    // Starts empty, so showing the circle before any progress is written gives a bare disc and not
    // a completed one.
    fill.SetFillAmount(0.0f);
    circle.Child("Rim").Stretch().Icon("ui/ring", Style::kPanelBorder);
    _plane.ProgressCircle = &circle.Object();
    _plane.ProgressSlider = &fill;
    // Hidden until it is switched on through the plane's ProgressCircle handle.
    circle.Object().SetActive(false);
}

// Every part of a worker but its row: `P` is Plane or MainPlane.
template <class P>
P& BuildWorker(Engine::GameObject& _parent, const std::string& _name, const LayoutPoint& _place,
               Engine::UI::Color _body)
{
    // The root carries the place, layer and facing; everything added below is either a component
    // on it or a child that moves with it.
    Engine::GameObject& object = *Engine::GameObject::Create(_name, &_parent);
    object.SetLayer(GameLayers::World);
    object.transform().localPosition = _place.Position;
    object.transform().localRotation = Engine::LookRotation(_place.Facing);
    // The character first: its movement finds it when created.
    P& plane = *object.AddComponent<P>();
    auto& movement = *object.AddComponent<Components::Characters::Workers::PlaneMovement>();
    // The agent has to be in place before the callers set a speed; without it the movement would
    // store the speed but have no agent to pass it to.
    movement.pathAgent = object.AddComponent<Engine::PathAgent>();
    plane.CharacterMovement = &movement;
    plane.Animator = object.AddComponent<Engine::Animator>();

    auto& collider = *object.AddComponent<Engine::BoxCollider>();
    collider.SetSize(kColliderSize);
    // Raising the centre by half the height puts the bottom of the box at the worker's origin:
    // with a height of 0.6 it spans 0 to 0.6.
    collider.SetCenter({0.0f, kColliderSize.y / 2, 0.0f});
    plane.m_Collider = &collider;

    // The visible parts live in a child so that they can be hidden through container while the
    // root and its components stay active.
    Engine::GameObject& body = *Engine::GameObject::Create("Body", &object);
    Engine::GameObject* board = nullptr;
    // The board pointer is passed by address so that the body builder can hand back the part which
    // the movement then uses as its vehicle.
    Kit::Looks::BuildWorkerBody(body, _body, &board);
    plane.container = &body;
    movement.vehicle = board;
    movement.SetMoveWithVehicle(true);
    BuildParticles(object, plane);
    BuildProgressCircle(object, plane);
    // The pop is given the body as its target, running from 1.15 down to 1.
    plane.FbOnClick =
        &Components::AddScalePlayer(object, body, Vector3::one() * kTapPopScale, Vector3::one(),
                                    Engine::Tween::FromEase(Engine::eEase::OutBack), kTapPopSeconds);

    auto& brain = *object.AddComponent<Planes::VehicleBrain>();
    // This is the order in which the brain initializes its steps and searches them by type. It
    // does not fix the running order, since each step names its own successor.
    brain.Actions = {object.AddComponent<Planes::AI::WorkerAction_WaitForWork>(),
                     object.AddComponent<Planes::AI::WorkerAction_MoveToWork>(),
                     object.AddComponent<Planes::AI::WorkerAction_PerformWork>()};
    plane.AIBrain = &brain;
    plane.m_WorkTracker = object.AddComponent<Planes::WorkerWorkTracker>();
    return plane;
}

// The index of the worker's type in its table; 0 without one.
int TypeIndex(const DB_Plane& _row)
{
    // Types are matched by id, not by address. With three types, a worker of the third gets 2; a
    // type that is not in the table falls back to 0 and so shares the first type's colour.
    const auto type = _row.Type();
    for (int i = 0; type != nullptr && i < DB_PlaneType::CountEntities(); ++i)
        if (DB_PlaneType::GetEntity(i)->Id() == type->Id())
            return i;
    return 0;
}

} // namespace

void BuildStageWorkers(Engine::GameObject& _stage, const DB_Stage& _row, const ChapterLayout& _layout)
{
    Engine::GameObject& group = *Engine::GameObject::Create("Workers", &_stage);
    for (const auto& row : _row.FillPlane())
    {
        // The row's name is the link to the layout and also names the object, so a renamed row
        // needs its layout entry renamed too.
        const LayoutWorkerStart* start = _layout.FindWorkerStart(row->name());
        if (start == nullptr)
        {
            Core::Utilities::Logger::LogError(kLogTag, fmt::format("{0}: worker \"{1}\" has no layout entry.",
                                                                   _layout.Chapter, row->name()));
            continue;
        }
        auto& plane =
            BuildWorker<Planes::Plane>(group, row->name(), start->Point, Style::WorkerColor(TypeIndex(*row)));
        auto& binding = *plane.gameObject().AddComponent<MB_Plane>();
        binding.BindTo(*row);
        plane.PlaneData = &binding;
        // Must come after the row is bound: WorkerSpeed reads the row through PlaneData and,
        // without one, would leave the movement's speed as it was.
        plane.CharacterMovement->ChangeSpeed(1.0f);
        // Until the stage starts, the look of its row.
        plane.container->SetActive(!row->IsLocked());
        // Switched together with the body, so a worker that cannot be seen does not take taps
        // either. The root stays active in both cases.
        plane.m_Collider->SetEnabled(!row->IsLocked());
    }
}

Planes::MainPlane& BuildMainWorker(Engine::GameObject& _parent, const ChapterLayout& _layout)
{
    auto& plane =
        BuildWorker<Planes::MainPlane>(_parent, "MainWorker", _layout.MainWorkerStart, Style::kOwnWorker);
    // Set before ChangeSpeed below. This worker has no Plane row, and the flag is what sends the
    // speed lookup to the main worker's stats.
    plane.m_IsMainPlane = true;
    plane.m_CharacterEquipmentController =
        plane.gameObject().AddComponent<Planes::CharacterEquipmentController>();
    Kit::Node label =
        Kit::WorldCanvas("Name", plane.gameObject(), kNameRect, kNameScale, {0.0f, kNameHeight, 0.0f});
    label.Child("Plate").Stretch().Image("ui/panel", Style::kPanel);
    // The name is read once, while building; a later rename has to be written through
    // m_MainPlaneNameText.
    plane.m_MainPlaneNameText = &label.Child("Text").Stretch().Label(
        DB_MainPlaneStats::E_Default()->MainPlaneName(), Style::kSmallText, Style::kTextOnLight,
        Engine::UI::eTextAnchor::MiddleCenter, true);
    plane.CharacterMovement->ChangeSpeed(1.0f);
    // Done last, with all parts and handles in place, so activating the root is enough to show the
    // worker. Stage workers differ: for them just the body and the collider are switched.
    plane.gameObject().SetActive(false);
    return plane;
}

} // namespace QF::Game::Components::Characters::ChapterWorkers
