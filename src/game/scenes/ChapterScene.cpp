/*
 * Builds the whole scene of one chapter from two sources: the database rows say which stages,
 * floors, slots and structures exist, and the chapter's layout says where they stand and how big
 * they are. BuildChapterScene creates the managers first, then goes down from stage to floor to
 * slot, matching each row to its layout entry by name and wiring the created objects into the
 * components that use them. After the stages come the spawn places, the player's own worker, the
 * roof and lawn, the star sign and the view. A missing entry is logged and the rest is still
 * built; without a layout the stages have structures but no floors.
 */
#include "game/scenes/ChapterScene.h"

#include "core/ui/Alert/UIQuestion.h"
#include "core/utilities/Logger.h"
#include "game/SelectableObject.h"
#include "game/chapter/ChapterController.h"
#include "game/characters/ChapterWorkers.h"
#include "game/characters/CharacterTemplates.h"
#include "game/characters/MainPlane.h"
#include "game/characters/PlaneManager.h"
#include "game/controllers/CameraController.h"
#include "game/elevator/ElevatorManager.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorLooks.h"
#include "game/floors/FloorQueueController.h"
#include "game/floors/FloorTemplates.h"
#include "game/floors/FloorWindows.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/Station.h"
#include "game/floors/StationTypeDescriptor.h"
#include "game/floors/StationWorkLogic.h"
#include "game/floors/Station_Reception.h"
#include "game/floors/Station_Rooms.h"
#include "game/floors/Station_Suite.h"
#include "game/floors/UIProductionStationUnlockZone.h"
#include "game/kit/ChapterLayout.h"
#include "game/kit/GameLayers.h"
#include "game/kit/ObjectTemplates.h"
#include "game/kit/Style.h"
#include "game/managers/CustomerManager.h"
#include "game/managers/WorkManager.h"
#include "game/scenes/ChapterView.h"
#include "game/stages/EnvironmentController.h"
#include "game/stages/SceneryLooks.h"
#include "game/stages/StageController.h"
#include "game/stages/StageUpgradeManager.h"
#include "game/structures/RatingSigns.h"
#include "game/structures/Structure.h"
#include "game/structures/StructureScene.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Stage.h>
#include <DB_Structure.h>
#include <MB_Chapter.h>
#include <MB_Stage.h>
#include <engine/GameObject.h>
#include <engine/Scene.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/world/Animator.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/Rotations.h>
#include <engine/world/VirtualCamera.h>

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace QF::Game::Scenes
{
namespace
{

namespace Style = Kit::Style;
namespace ChapterWorkers = Components::Characters::ChapterWorkers;
namespace FloorLooks = Components::FloorLooks;
namespace Production = Components::Stations::Production;
using Components::Elevator::ElevatorManager;
using Components::Stages::Upgrade::EnvironmentController;
using Components::Stages::Upgrade::StageController;
using Engine::Vector3;
using Kit::ChapterLayout;
using Kit::ChapterLayoutError;
using Kit::GameLayers;
using Kit::LayoutCamera;
using Kit::LayoutEntryPoint;
using Kit::LayoutFloor;
using Kit::LayoutPoint;
using Kit::LayoutSlot;
using Kit::LayoutStage;
using Kit::LayoutWorkerStart;
using Kit::LayoutWorkPoint;
using Kit::ObjectTemplates;
using StationType = Production::Station::StationType;

constexpr std::string_view kLogTag = "Chapter Scene";
// A tapped floor nods: its shell grows by this share and back.
constexpr float kSelectNod = 0.02f;
constexpr float kSelectSeconds = 0.2f;
// A station's model pops up from this scale when it opens; a tap presses it.
constexpr float kShowFromScale = 0.85f;
// A station's question bubble floats this far above its footprint; the hotel's star sign hangs on the
// roof's front, its middle this far above the roof's underside and this far before the front.
constexpr float kQuestionLift = 0.65f;
constexpr float kRateSignLift = 0.25f;
constexpr float kRateSignFront = -0.5f;

// A named place: at `_point` of `_parent`, its forward along the point's facing.
Engine::GameObject& Place(Engine::GameObject& _parent, const std::string& _name, const LayoutPoint& _point)
{
    // The point is local to the parent, so groups and holders in between must stay unmoved for
    // layout coordinates to hold.
    Engine::GameObject& object = *Engine::GameObject::Create(_name, &_parent);
    object.transform().localPosition = _point.Position;
    object.transform().localRotation = Engine::LookRotation(_point.Facing);
    return object;
}

// Places under a new group named `_group`, named `_name` plus their index.
std::vector<Engine::Handle<Engine::GameObject>> PlaceAll(Engine::GameObject& _parent,
                                                         const std::string& _group, std::string_view _name,
                                                         const std::vector<LayoutPoint>& _points)
{
    // The group is created even for an empty list. The result keeps the layout's order, and the
    // index in a name equals the index in the result.
    Engine::GameObject& group = *Engine::GameObject::Create(_group, &_parent);
    std::vector<Engine::Handle<Engine::GameObject>> places;
    for (std::size_t i = 0; i < _points.size(); ++i)
        places.emplace_back(&Place(group, fmt::format("{0}{1}", _name, i), _points[i]));
    return places;
}

// The enum value is the name's position in kStationTypes, so that list and the StationType enum
// must keep the same order. _type has to be a listed name, as a name not found would give the
// length of the list, which is no entry's index.
StationType TypeOf(std::string_view _type)
{
    const auto& types = ChapterLayout::kStationTypes;
    const auto found = std::ranges::find(types, _type);
    return static_cast<StationType>(found - types.begin());
}

// Gives the station its work logic and one work point per layout entry, in layout order. The
// station's model container must be set before this runs, since the furniture for served guests is
// hung there and is left out without it.
void BuildWorkPoints(Production::Station& _station, const LayoutSlot& _layout, std::string_view _type)
{
    Engine::GameObject& slot = _station.gameObject();
    auto& logic = *slot.AddComponent<StationWorkLogic>();
    logic.station = &_station;
    _station.m_StationWorkLogic = &logic;
    Engine::GameObject& group = *Engine::GameObject::Create("WorkPoints", &slot);
    for (std::size_t i = 0; i < _layout.WorkPoints.size(); ++i)
    {
        const LayoutWorkPoint& layout = _layout.WorkPoints[i];
        // Left at the station's origin, so the entry points and the dirt below it are placed in
        // the station's own coordinates.
        Engine::GameObject& pointObject = *Engine::GameObject::Create(fmt::format("WorkPoint{0}", i), &group);
        StationWorkLogic::StationWorkPoint point;
        for (const LayoutEntryPoint& entry : layout.EntryPoints)
            point.entryPoints.push_back({entry.Id, &Place(pointObject, entry.Id, entry.Point)});
        point.dirtyCount = layout.DirtyCount;
        if (layout.Dirt)
            point.dirtyObject = &FloorLooks::BuildDirt(pointObject, *layout.Dirt, "Dirt");
        // Only a point that has a guest entry gets furniture. The guest's position can be used
        // under the model as it is, because neither the model nor the work point is moved from the
        // station's origin.
        if (const LayoutEntryPoint* guest = layout.FindEntryPoint(StationWorkLogic::kCustomerEntryPoint))
            if (Engine::GameObject* model = _station.m_ModelContainer.Get())
                FloorLooks::BuildServicePiece(*model, _type, guest->Point.Position);
        // The point is moved from here on. The dirt state is therefore set in a loop of its own,
        // on the elements the logic keeps and after the vector has stopped growing.
        logic.workPoints.push_back(std::move(point));
    }
    // Every point starts clean, shown as the station's type shows it.
    for (auto& point : logic.workPoints)
        _station.SetDirtyStation(point, false);
}

// Builds one station under its floor: component and data first, then the open and the locked look,
// the tap target, the feedbacks, and last the parts that need the finished station. The object is
// named after the row.
void BuildSlot(Engine::GameObject& _floor, const DB_Airport& _row, const LayoutSlot& _layout)
{
    Engine::GameObject& object = *Engine::GameObject::Create(_row.name(), &_floor);
    object.SetLayer(GameLayers::World);
    object.transform().localPosition = _layout.Position;
    const StationType type = TypeOf(_layout.Type);
    // The descriptor of the type decides which station class is added; the casts further down
    // depend on that choice.
    Production::Station& station = Production::GetStationTypeDescriptor(type).AddStation(object);
    station.m_StationType = type;
    station.BindTo(_row);

    Engine::GameObject& model = *Engine::GameObject::Create("Model", &object);
    station.m_ModelContainer = &model;
    // Both start as null, and stay so for a model without that part, which is why each use below
    // checks them.
    Engine::GameObject* door = nullptr;
    Engine::GameObject* sign = nullptr;
    FloorLooks::BuildStationModel(model, _layout.Type, _layout.Size, &door, &sign);
    // The locked look is a sibling of the model, so either can be shown or scaled without the
    // other.
    Engine::GameObject& locked = *Engine::GameObject::Create("Locked", &object);
    station.LockedObjects = &locked;
    FloorLooks::BuildLockedStation(locked, _layout.Size);
    station.TipPoint = &Place(object, "TipPoint", _layout.TipPoint);

    // The tap target: the footprint's box, on the station's own object.
    auto& collider = *object.AddComponent<Engine::BoxCollider>();
    collider.SetSize(_layout.Size);
    // Raised by half its height so that the box stands on the floor: a station 1.2 tall has its
    // centre at 0.6.
    collider.SetCenter({0, _layout.Size.y / 2, 0});
    object.AddComponent<SelectableObject>();

    // Scales the model alone, from 0.85 to full size, so the collider, the tip point and the work
    // points keep their places while it pops up.
    station.ShowFB = &Components::AddScalePlayer(
        object, model, Vector3::one() * kShowFromScale, Vector3::one(),
        Engine::Tween::FromEase(Engine::eEase::OutBack), Style::kWindowShowSeconds);
    // One play covers the way to the pressed scale and back, hence twice the press time.
    station.ClickIncrementalFB =
        &Components::AddScalePlayer(model, model, Vector3::one(), Vector3::one() * Style::kPressScale,
                                    Components::UpAndBack(), 2 * Style::kPressSeconds);

    // A station that is a Station_Rooms does not reach the suite branch. Suites get a door
    // animator but no sign materials.
    if (auto* room = dynamic_cast<Production::Station_Rooms*>(&station))
    {
        room->m_DoorAnimator = door != nullptr ? door->AddComponent<Engine::Animator>() : nullptr;
        room->m_DoorSign = sign != nullptr ? sign->GetComponent<Engine::MeshRenderer>() : nullptr;
        // The free and the taken look differ only in colour; both are unlit, so the sign shows its
        // plain colour.
        room->emptyMaterial = Engine::Material{"DoorSign", Style::kRoomFree, false};
        room->fullMaterial = Engine::Material{"DoorSign", Style::kRoomTaken, false};
        // The sign has one material, the one drawn.
        room->targetMaterialIndex = 0;
    }
    else if (auto* suite = dynamic_cast<Production::Station_Suite*>(&station))
        suite->m_DoorAnimator = door != nullptr ? door->AddComponent<Engine::Animator>() : nullptr;
    // Tested apart from the room and suite chain. These queue points belong to the station and are
    // separate from the floor's own queue points.
    if (auto* reception = dynamic_cast<Production::Station_Reception*>(&station))
        reception->queuePoints = PlaceAll(object, "QueuePoints", "QueuePoint", _layout.QueuePoints);

    // Comes after the model container is set and filled, since the furniture goes into it.
    BuildWorkPoints(station, _layout, _layout.Type);
    // Measured from the top of the footprint's box: a station 1.2 tall has its bubble at 1.85.
    station.m_UIQuestion =
        &Components::Structures::BuildQuestionBubble(object, {0, _layout.Size.y + kQuestionLift, 0});
}

// Pieces are named by kind and index over the whole list, so a plant, a lamp and a plant become
// Plant0, Lamp1 and Plant2.
void BuildScenery(Engine::GameObject& _floor, const LayoutFloor& _layout,
                  Production::CentralAirport& _airport)
{
    Engine::GameObject& environment = *Engine::GameObject::Create("Environment", &_floor);
    auto& controller = *environment.AddComponent<EnvironmentController>();
    Engine::GameObject& container = *Engine::GameObject::Create("Scenery", &environment);
    for (std::size_t i = 0; i < _layout.Scenery.size(); ++i)
        Components::Stages::BuildScenery(container, _layout.Scenery[i],
                                         fmt::format("{0}{1}", _layout.Scenery[i].Kind, i));
    controller.m_EnvironmentContainer = &container;
    // Called once the container is assigned and holds all its pieces, and before the controller is
    // initialised.
    controller.UpdateList();
    // Shown or hidden at once by the setting and the floor's lock.
    controller.Initialize(_airport);
}

// Position and look-at point are both local to the floor, so the camera moves with the floor's
// origin. The two must differ, as their difference is the direction of view.
void BuildFloorCamera(Engine::GameObject& _floor, Production::CentralAirport& _airport,
                      const LayoutCamera& _camera)
{
    Engine::GameObject& object = *Engine::GameObject::Create("FloorCamera", &_floor);
    object.transform().localPosition = _camera.Position;
    object.transform().localRotation = Engine::LookRotation(_camera.LookAt - _camera.Position);
    auto& camera = *object.AddComponent<Engine::VirtualCamera>();
    // Below the default view until the floor is focused; a new virtual camera would take the view.
    camera.SetPriority(Controllers::CameraController::kUnfocusPriority);
    Engine::LensSettings lens;
    lens.orthographicSize = _camera.OrthographicSize;
    camera.SetLens(lens);
    _airport.VirtualCamera = &camera;
}

// Builds one floor at its layout origin: components and shell, then scenery, stations, queue and
// elevator points, unlock zone, windows and camera. _elevator may be null, in which case the floor
// is built but not registered with the elevator.
void BuildFloor(Engine::GameObject& _stage, const DB_CentralAirport& _row, const LayoutFloor& _layout,
                std::string_view _chapter, ElevatorManager* _elevator)
{
    Engine::GameObject& object = *Engine::GameObject::Create(_row.name(), &_stage);
    object.transform().localPosition = _layout.Origin;
    auto& airport = *object.AddComponent<Production::CentralAirport>();
    airport.BindTo(_row);
    object.AddComponent<Production::ProductionStationIncremental>();
    auto& queue = *object.AddComponent<Production::FloorQueueController>();
    airport.m_FloorQueueController = &queue;
    airport.m_FloorIndex = _layout.FloorIndex;

    // Holds both looks of the floor and nothing else, which lets the tap feedback scale them
    // without moving stations or points.
    Engine::GameObject& shell = *Engine::GameObject::Create("Shell", &object);
    Engine::GameObject& built = *Engine::GameObject::Create("Built", &shell);
    FloorLooks::BuildFloorShell(built, _layout.Size, true);
    airport.stationObject = &built;
    Engine::GameObject& scaffold = *Engine::GameObject::Create("Scaffold", &shell);
    // Same size as the built shell, so one can take the place of the other without a visible jump
    // in outline.
    FloorLooks::BuildFloorShell(scaffold, _layout.Size, false);
    airport.HiddenObjects.emplace_back(&scaffold);
    // Until the floor starts, the look of its row.
    built.SetActive(!_row.IsLocked());
    // The opposite of the line for the built shell: exactly one of the two is active.
    scaffold.SetActive(_row.IsLocked());
    // Width and height grow by the share while the depth stays at 1, so a shell 5 wide swells to
    // 5.1 and back.
    airport.fbSelectStation =
        &Components::AddScalePlayer(object, shell, Vector3::one(), Vector3{1 + kSelectNod, 1 + kSelectNod, 1},
                                    Components::UpAndBack(), kSelectSeconds);

    BuildScenery(object, _layout, airport);
    // The rows drive the loop, so a layout entry without a row builds nothing and is not reported.
    for (const auto& slotRow : _row.FillAirport())
    {
        // The name of the row is the key into the layout. A slot without an entry is skipped and
        // logged, and the floor's other slots are still built.
        if (const LayoutSlot* slot = _layout.FindSlot(slotRow->name()))
            BuildSlot(object, *slotRow, *slot);
        else
            Core::Utilities::Logger::LogError(
                kLogTag, fmt::format("{0}: slot \"{1}\" of floor \"{2}\" has no layout entry.", _chapter,
                                     slotRow->name(), _row.name()));
    }

    queue.queuePoints = PlaceAll(object, "QueuePoints", "QueuePoint", _layout.QueuePoints);
    Engine::GameObject& elevatorPoint = Place(object, "ElevatorPoint", _layout.ElevatorPoint);
    // Entries follow the order in which floors are built, which is the order of the stage rows and
    // then of each stage's floor rows.
    if (_elevator != nullptr)
        _elevator->m_ElevatorDataList.push_back({_layout.ElevatorRange, &elevatorPoint});
    auto& zone = *Engine::GameObject::Create("UnlockZone", &object)
                      ->AddComponent<Production::UI::UIProductionStationUnlockZone>();
    airport.unlockZone = &zone;
    Production::UI::BuildFloorWindows(object, airport, _layout);
    BuildFloorCamera(object, airport, _layout.Camera);
}

// Fills one stage. _layout may be null: then there are no floors, waiting points or stage workers,
// and the structures are built without a place.
void BuildStage(Engine::GameObject& _stage, StageController& _controller, const DB_Stage& _row,
                const ChapterLayout* _layout, ElevatorManager* _elevator)
{
    if (_layout != nullptr)
        for (const auto& floorRow : _row.FillCentralAirport())
        {
            if (const LayoutFloor* floor = _layout->FindFloor(floorRow->name()))
                BuildFloor(_stage, *floorRow, *floor, _layout->Chapter, _elevator);
            else
                Core::Utilities::Logger::LogError(kLogTag,
                                                  fmt::format("{0}: floor \"{1}\" has no layout entry.",
                                                              _layout->Chapter, floorRow->name()));
        }
    // A stage without a layout entry is passed over without a log line, and its list of waiting
    // points is not touched.
    if (const LayoutStage* stage = _layout != nullptr ? _layout->FindStage(_row.name()) : nullptr)
        _controller.m_WaitingPoints = PlaceAll(_stage, "WaitingPoints", "WaitingPoint", stage->WaitingPoints);
    if (_layout != nullptr)
        ChapterWorkers::BuildStageWorkers(_stage, _row, *_layout);
    Engine::GameObject& structures = *Engine::GameObject::Create("Structures", &_stage);
    for (const auto& structureRow : _row.FillStructure())
    {
        const Kit::LayoutStructure* place =
            _layout != nullptr ? _layout->FindStructure(structureRow->name()) : nullptr;
        // Logged only when a layout was loaded. When loading failed that has been reported once,
        // and a line per structure would only repeat it.
        if (_layout != nullptr && place == nullptr)
            Core::Utilities::Logger::LogError(kLogTag,
                                              fmt::format("{0}: structure \"{1}\" has no layout entry.",
                                                          _layout->Chapter, structureRow->name()));
        // Unlike a floor or slot, a structure is built even without a layout entry; place is then
        // null.
        Production::BuildStructure(structures, *structureRow, place);
    }
}

// Where guests, the investor and the workers appear (the guests' and the investor's given to their
// manager); the player's own worker stands outside every stage.
void BuildChapterPlaces(const ChapterLayout& _layout, Managers::CustomerManager& _customers)
{
    // A root of its own, outside the chapter's controller, so these points are in world
    // coordinates.
    Engine::GameObject& places = *Engine::GameObject::Create("ChapterPlaces");
    _customers.SpawnPoints =
        PlaceAll(places, "GuestSpawnPoints", "GuestSpawnPoint", _layout.GuestSpawnPoints);
    _customers.vipCustomerSpawnPoint = &Place(places, "InvestorSpawnPoint", _layout.InvestorSpawnPoint);
    _customers.vipCustomerWaitPoint = &Place(places, "InvestorWaitPoint", _layout.InvestorWaitPoint);
    // Nothing here keeps a pointer to this place or to the worker starts below; they can be told
    // apart only by their names.
    Place(places, "MainWorkerStart", _layout.MainWorkerStart);
    Engine::GameObject& workers = *Engine::GameObject::Create("WorkerStarts", &places);
    for (const LayoutWorkerStart& start : _layout.WorkerStarts)
        Place(workers, start.Name, start.Point);
}

// Turns a layout error into an empty result after logging it, so that a bad layout costs the
// floors but not the scene. Other exceptions pass through to the caller.
std::optional<ChapterLayout> LoadLayout(const DB_Chapter& _chapter)
{
    try
    {
        return ChapterLayout::Load(ChapterLayout::PathOf(_chapter.name()));
    }
    catch (const ChapterLayoutError& _error)
    {
        Core::Utilities::Logger::LogError(
            kLogTag, fmt::format("{0}: no floors are built: {1}", _chapter.name(), _error.what()));
        return std::nullopt;
    }
}

} // namespace

// Builds everything for the chapter with the given id. An unknown id creates nothing at all, as
// the row is looked up before the first object is made.
void BuildChapterScene(Engine::Scene& /*_scene*/, const Db::DatabaseId& _chapterId)
{
    const auto chapter = DB_Chapter::GetEntity(_chapterId);
    if (chapter == nullptr)
        return;
    // Lives until this function returns. The builders below get it by pointer or reference, so
    // nothing that stays in the scene may hold on to it.
    const std::optional<ChapterLayout> layout = LoadLayout(*chapter);

    Engine::GameObject& root = *Engine::GameObject::Create("ChapterController");
    auto& controller = *root.AddComponent<Components::Chapter::ChapterController>();
    auto& chapterData = *root.AddComponent<MB_Chapter>();
    // The data component is bound to its row before the controller is given it; the stages below
    // follow the same order.
    chapterData.BindTo(*chapter);
    controller.ChapterData = &chapterData;
    // The worker managers come and go with their chapter: a chapter starts with empty lists and no loops.
    auto& planes = *Engine::GameObject::Create("PlaneManager")
                        ->AddComponent<Components::Characters::Planes::PlaneManager>();
    controller.planeManager = &planes;
    Engine::GameObject::Create("WorkManager")->AddComponent<Managers::WorkManager>();
    // So does the guest manager: its loops start with the chapter's stages and end with its scene.
    auto& customers =
        *Engine::GameObject::Create("CustomerManager")->AddComponent<Managers::CustomerManager>();
    customers.CustomerTemplate = ObjectTemplates::Find(Components::Characters::kCustomerTemplate);
    customers.VIPCustomerTemplate = ObjectTemplates::Find(Components::Characters::kInvestorTemplate);
    // The elevator serves this chapter's floors only, in the order they are built.
    ElevatorManager* elevator = ElevatorManager::Instance();
    if (elevator != nullptr)
        elevator->m_ElevatorDataList.clear();

    const auto stages = chapter->FillStage();
    for (const auto& stage : stages)
    {
        Engine::GameObject& stageObject = *Engine::GameObject::Create(stage->name(), &root);
        auto& stageData = *stageObject.AddComponent<MB_Stage>();
        stageData.BindTo(*stage);
        auto& stageController = *stageObject.AddComponent<StageController>();
        stageController.StageData = &stageData;
        stageController.stageUpgradeManager = Components::Stages::Upgrade::StageUpgradeManager::Instance();
        // The controllers are listed in the order of the stage rows.
        controller.m_ListStageController.emplace_back(&stageController);
        BuildStage(stageObject, stageController, *stage, layout ? &*layout : nullptr, elevator);
    }

    // The hotel's height: the top of its highest floor.
    float height = 0.0f;
    // Size of the floor with the highest top, used for the roof. Without a layout it stays zero,
    // like the height.
    Vector3 floorSize{};
    if (layout)
    {
        // Goes over all floors of the layout, locked ones and those without a row included. With
        // two floors 3 tall at y 0 and 3 the tops are 3 and 6, so the height is 6. On equal tops
        // the later floor gives the size.
        for (const LayoutFloor& floor : layout->Floors)
            if (floor.Origin.y + floor.Size.y >= height)
            {
                height = floor.Origin.y + floor.Size.y;
                floorSize = floor.Size;
            }
        BuildChapterPlaces(*layout, customers);
        // Outside every stage, so that no stage lists it.
        planes.m_MainPlane = &ChapterWorkers::BuildMainWorker(planes.gameObject(), *layout);
    }
    Engine::GameObject& hotel = *Engine::GameObject::Create("Hotel");
    // Roof, lawn and sign hang under a root at the origin, not under a stage, so they belong to
    // the hotel as a whole.
    FloorLooks::BuildRoofAndLawn(hotel, floorSize, height);
    // The sign's height follows the top floor, while its z is fixed: a hotel 6 tall has it at y
    // 6.25 and z -0.5.
    Components::Structures::BuildRateSign(hotel, {0, height + kRateSignLift, kRateSignFront});
    // Comes last because it needs the final height, and it gets the number of stage rows, whether
    // or not their floors could be built.
    BuildChapterView(height, static_cast<int>(stages.size()));
}

} // namespace QF::Game::Scenes
