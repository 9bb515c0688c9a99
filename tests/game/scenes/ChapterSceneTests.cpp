/*
 * Builds chapter scenes and compares the object tree with the two sources it comes from: the
 * database rows, which decide which stages, floors and slots exist and in what order, and the
 * chapter's layout file, which decides places and counts. One test builds a chapter twice and
 * compares text descriptions of both trees, one walks every floor and station, and one builds a
 * chapter that has no layout. The stages are never started here, so what is checked is the scene
 * as built.
 */
#include "ChapterSceneTest.h"

#include "game/SelectableObject.h"
#include "game/controllers/CameraController.h"
#include "game/floors/FloorQueueController.h"
#include "game/floors/StationWorkLogic.h"
#include "game/floors/Station_Suite.h"
#include "game/kit/ChapterLayout.h"
#include "game/kit/GameLayers.h"
#include "game/stages/EnvironmentController.h"
#include "game/structures/Structure.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Structure.h>
#include <MB_Chapter.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/VirtualCamera.h>

#include <fmt/format.h>

#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using QF::Game::Components::Stages::Upgrade::EnvironmentController;
using QF::Game::Components::Stations::Production::Structure;
using QF::Game::Kit::ChapterLayout;
using QF::Game::Kit::GameLayers;
using QF::Game::Kit::LayoutFloor;
using QF::Game::Kit::LayoutSlot;

// Gives the readable name of the component's actual class, not of the base it is referred to by.
// If demangling fails, the raw name is still usable, as it is the same for both builds.
std::string TypeName(const Engine::Component& _component)
{
    int status = 0;
    const char* mangled = typeid(_component).name();
    // The demangler allocates its result with malloc, so it has to be released with free and not
    // delete. The returned string is copied before that happens.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 ? readable.get() : mangled;
}

// One line per object, pre-order: depth, name, activity, local position and component types.
void Describe(const Engine::GameObject& _object, int _depth, std::vector<std::string>& _lines)
{
    const Engine::Vector3 at = _object.transform().localPosition;
    // The empty text is padded to twice the depth, so an object at depth 2 is indented by four
    // spaces. Positions are local, so a moved parent changes its own line and not those of its
    // children.
    std::string line = fmt::format("{0:>{1}}{2} {3} ({4:.3f}, {5:.3f}, {6:.3f})", "", 2 * _depth,
                                   _object.name, _object.activeSelf() ? "on" : "off", at.x, at.y, at.z);
    // Components are listed in the order the object holds them, so a different order also shows as
    // a difference.
    for (const auto& component : _object.components())
    {
        line += ' ';
        line += TypeName(*component);
    }
    _lines.push_back(std::move(line));
    for (const auto& child : _object.children())
        Describe(*child, _depth + 1, _lines);
}

// The lines are plain strings without links to the scene, so they can still be compared after it
// is unloaded.
std::vector<std::string> Describe(const Engine::Scene& _scene)
{
    std::vector<std::string> lines;
    for (const Engine::GameObject* root : _scene.GetRootGameObjects())
        Describe(*root, 0, lines);
    return lines;
}

// The parameter is the index of the chapter to build.
class ChapterSceneBuildTest : public ChapterSceneTest, public ::testing::WithParamInterface<int>
{
protected:
    // Reads the file again, apart from the scene, to have expected values that the build has not
    // touched. The path follows from the chapter row's name.
    ChapterLayout Layout() const
    {
        return ChapterLayout::Load(ChapterLayout::PathOf(ChapterRow(GetParam())->name()));
    }
};

TEST_P(ChapterSceneBuildTest, BuildingTwiceGivesTheSameHierarchyInDataOrder)
{
    const std::string scene = ChapterRow(GetParam())->SceneName();
    const std::vector<std::string> first = Describe(LoadChapter(GetParam()));
    // Unloading is asynchronous and needs a frame to finish. The assertion after it makes sure
    // that the second build does not stand beside the first.
    Engine::SceneManager::UnloadSceneAsync(scene);
    RunFrame();
    ASSERT_EQ(Engine::SceneManager::GetSceneByName(scene), nullptr);
    const std::vector<std::string> second = Describe(LoadChapter(GetParam()));
    // A difference in length has to stop the test, as the loop indexes both lists by the length of
    // the first.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "line " << i;

    // Stages as the chapter's Stage rows, their floors as the stage's rows, slots as the floor's rows.
    const auto stages = ChapterRow(GetParam())->FillStage();
    // Like the other size checks in these loops this one is fatal, since the same index is then
    // used for the components and for the rows.
    ASSERT_EQ(Chapter().m_ListStageController.size(), stages.size());
    for (std::size_t s = 0; s < stages.size(); ++s)
    {
        const StageController& stage = *Chapter().m_ListStageController[s];
        EXPECT_EQ(stage.gameObject().name, stages[s]->name());
        const auto floorRows = stages[s]->FillCentralAirport();
        const auto floors = stage.GetComponentsInChildren<CentralAirport>(true);
        ASSERT_EQ(floors.size(), floorRows.size()) << stages[s]->name();
        for (std::size_t f = 0; f < floors.size(); ++f)
        {
            // Comparing by position and not by search makes the order part of the check: the
            // second floor found must be bound to the stage's second row.
            EXPECT_EQ(floors[f]->BoundRowId(), floorRows[f]->Id());
            const auto slotRows = floorRows[f]->FillAirport();
            const auto slots = floors[f]->GetComponentsInChildren<Station>(true);
            ASSERT_EQ(slots.size(), slotRows.size()) << floorRows[f]->name();
            for (std::size_t i = 0; i < slots.size(); ++i)
                EXPECT_EQ(slots[i]->BoundRowId(), slotRows[i]->Id()) << "its own row, of its own floor";
        }
    }
    // Slots are gathered over the whole first stage, so the reception must come before the slots
    // of every floor in it.
    const auto lobby = Chapter().m_ListStageController.front()->GetComponentsInChildren<Station>(true);
    ASSERT_FALSE(lobby.empty());
    EXPECT_NE(dynamic_cast<Station_Reception*>(lobby.front()), nullptr)
        << "the reception is the lobby's first";
}

TEST_P(ChapterSceneBuildTest, EveryFloorAndStationCarriesItsPartsAndPlaces)
{
    LoadChapter(GetParam());
    const ChapterLayout layout = Layout();
    EXPECT_EQ(Chapter().ChapterData->BoundRowId(), ChapterRow(GetParam())->Id());
    int floorCount = 0;
    for (const auto& stageHandle : Chapter().m_ListStageController)
    {
        const StageController& stage = *stageHandle;
        SCOPED_TRACE(stage.gameObject().name);
        EXPECT_EQ(stage.m_WaitingPoints.size(),
                  layout.FindStage(stage.gameObject().name)->WaitingPoints.size());
        // Goes from rows to components: each structure row of the stage needs a component bound to
        // it. A structure without a row would not be noticed here.
        for (const auto& structureRow : stage.StageData->BoundRow()->FillStructure())
            EXPECT_NE(
                Db::FindBoundComponent(stage.GetComponentsInChildren<Structure>(true), structureRow->Id()),
                nullptr)
                << structureRow->name();
        for (CentralAirport* floor : stage.GetComponentsInChildren<CentralAirport>(true))
        {
            // Counted over all stages for the comparison after the loop. This walk starts from
            // floors that were built, so by itself it cannot see one that the layout has and the
            // scene lacks.
            ++floorCount;
            // Layout entries are looked up by object name, so floors, stages and slots must be
            // named alike in the scene and in the layout.
            const LayoutFloor& floorLayout = *layout.FindFloor(floor->name());
            SCOPED_TRACE(floor->name());
            Engine::GameObject& object = floor->gameObject();
            EXPECT_NE(object.GetComponent<ProductionStationIncremental>(), nullptr);
            // The queue must be the one on the floor's own object. The check is fatal because the
            // next line goes through the pointer.
            ASSERT_EQ(floor->m_FloorQueueController.Get(), object.GetComponent<FloorQueueController>());
            EXPECT_EQ(floor->m_FloorQueueController->queuePoints.size(), floorLayout.QueuePoints.size());
            EXPECT_EQ(floor->m_FloorIndex, floorLayout.FloorIndex);
            EXPECT_EQ(object.transform().position(), floorLayout.Origin);
            // The two windows are gathered as plain components so that the same checks can run on
            // both.
            for (Engine::Component* window :
                 std::vector<Engine::Component*>{floor->UnlockWindow.Get(), floor->IncrementalWindow.Get()})
            {
                ASSERT_NE(window, nullptr);
                EXPECT_EQ(window->GetComponentInParent<CentralAirport>(true), floor) << "beneath its floor";
            }
            ASSERT_NE(floor->VirtualCamera.Get(), nullptr);
            EXPECT_EQ(floor->VirtualCamera->priority(),
                      QF::Game::Controllers::CameraController::kUnfocusPriority);
            EXPECT_EQ(floor->VirtualCamera->lens().orthographicSize, floorLayout.Camera.OrthographicSize);
            ASSERT_NE(object.FindChild("ElevatorPoint"), nullptr);

            const auto* environment = object.GetComponentInChildren<EnvironmentController>(true);
            ASSERT_NE(environment, nullptr);
            EXPECT_EQ(environment->m_CentralAirport.Get(), floor);
            ASSERT_EQ(environment->m_EnvironmentObjects.size(), floorLayout.Scenery.size());
            // Starts at 1 to compare each object with the one before it. Equal depths are allowed,
            // and a list of none or one passes.
            for (std::size_t i = 1; i < environment->m_EnvironmentObjects.size(); ++i)
                EXPECT_LE(environment->m_EnvironmentObjects[i - 1]->transform().localPosition.z,
                          environment->m_EnvironmentObjects[i]->transform().localPosition.z)
                    << "pop-in order is local depth";

            for (Station* station : floor->GetComponentsInChildren<Station>(true))
            {
                const LayoutSlot& slot = *floorLayout.FindSlot(station->name());
                SCOPED_TRACE(station->name());
                // The layout's type is turned into its position in kStationTypes, which has to
                // equal the enum value: the type at position 2 must be the station type with value
                // 2. The list and the enum therefore have to keep the same order.
                EXPECT_EQ(
                    static_cast<std::size_t>(station->m_StationType),
                    static_cast<std::size_t>(std::ranges::find(ChapterLayout::kStationTypes, slot.Type) -
                                             ChapterLayout::kStationTypes.begin()));
                EXPECT_EQ(station->CentralAirport()->Id(), floor->BoundRowId()) << "a slot of its own floor";
                // Reception, room and suite each need their own class. For every other type there
                // is no demand on the class, so the last branch is simply true.
                const bool rightClass =
                    station->m_StationType == StationType::Reception
                        ? dynamic_cast<Station_Reception*>(station) != nullptr
                    : station->m_StationType == StationType::Room
                        ? dynamic_cast<Station_Rooms*>(station) != nullptr
                    : station->m_StationType == StationType::Suite
                        ? dynamic_cast<QF::Game::Components::Stations::Production::Station_Suite*>(station) !=
                              nullptr
                        : true;
                EXPECT_TRUE(rightClass);
                Engine::GameObject& slotObject = station->gameObject();
                EXPECT_EQ(slotObject.layer(), GameLayers::World);
                EXPECT_NE(slotObject.GetComponent<Engine::BoxCollider>(), nullptr);
                EXPECT_NE(slotObject.GetComponent<QF::Game::SelectableObject>(), nullptr)
                    << "the tap target on the collider's object";
                EXPECT_NE(station->m_ModelContainer.Get(), nullptr);
                EXPECT_NE(station->LockedObjects.Get(), nullptr);
                ASSERT_NE(station->TipPoint.Get(), nullptr);
                // ToWorld carries the layout's point through its slot and floor into world space,
                // where the built object's position is read.
                EXPECT_EQ(station->TipPoint->transform().position(),
                          floorLayout.ToWorld(slot, slot.TipPoint.Position));

                const StationWorkLogic* logic = station->m_StationWorkLogic.Get();
                ASSERT_NE(logic, nullptr);
                // Work points are matched by index, and so are the entry points within each, so
                // both counts must agree before the loops go on.
                ASSERT_EQ(logic->workPoints.size(), slot.WorkPoints.size());
                for (std::size_t p = 0; p < slot.WorkPoints.size(); ++p)
                {
                    const auto& point = logic->workPoints[p];
                    const auto& pointLayout = slot.WorkPoints[p];
                    EXPECT_EQ(point.dirtyCount, pointLayout.DirtyCount);
                    // Compares presence on both sides: a point has a dirt object exactly when the
                    // layout describes dirt for it.
                    EXPECT_EQ(point.dirtyObject.Get() != nullptr, pointLayout.Dirt.has_value());
                    EXPECT_FALSE(point.isDirty);
                    ASSERT_EQ(point.entryPoints.size(), pointLayout.EntryPoints.size());
                    for (std::size_t e = 0; e < point.entryPoints.size(); ++e)
                    {
                        EXPECT_EQ(point.entryPoints[e].entryPointID, pointLayout.EntryPoints[e].Id);
                        EXPECT_EQ(point.entryPoints[e].entryPointTransform->transform().position(),
                                  floorLayout.ToWorld(slot, pointLayout.EntryPoints[e].Point.Position));
                    }
                }
                // Only a reception has queue points of its own; for other stations the cast gives
                // null and the check is skipped.
                if (auto* reception = dynamic_cast<Station_Reception*>(station))
                {
                    EXPECT_EQ(reception->queuePoints.size(), slot.QueuePoints.size());
                }
            }
        }
    }
    EXPECT_EQ(floorCount, static_cast<int>(layout.Floors.size()));

    // The places that belong to the chapter as a whole, such as spawn points and worker starts,
    // hang beneath one object that must not be part of a stage.
    Engine::GameObject* places = TapDriver::FindObject("ChapterPlaces");
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->GetComponentInParent<StageController>(true), nullptr) << "outside every stage";
    EXPECT_EQ(places->FindChild("GuestSpawnPoints")->children().size(), layout.GuestSpawnPoints.size());
    EXPECT_EQ(places->FindChild("WorkerStarts")->children().size(), layout.WorkerStarts.size());
    for (const char* name : {"InvestorSpawnPoint", "InvestorWaitPoint", "MainWorkerStart"})
        EXPECT_NE(places->FindChild(name), nullptr) << name;
    EXPECT_EQ(places->FindChild("MainWorkerStart")->transform().position(), layout.MainWorkerStart.Position);

    // The floors' cameras wait below the default view, so taps go through the view the player pans.
    EXPECT_EQ(Engine::VirtualCamera::HighestPriority(),
              TapDriver::FindObject("DefaultCamera")->GetComponent<Engine::VirtualCamera>());
}

// By chapter index; named as the rows are (the database is not loaded while tests are listed).
INSTANTIATE_TEST_SUITE_P(Shipped, ChapterSceneBuildTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& _info)
                         { return fmt::format("Chapter{0}", _info.param + 1); });

// Stages come from database rows and floors need the layout, so without a file the chapter still
// has all its stages, each with no floor in it.
TEST_F(ChapterSceneTest, AChapterWithoutALayoutFileKeepsItsStagesEmptyAndSaysWhy)
{
    // The layout is found by the chapter's name, so a name without a file is enough to take it
    // away. The fixture loads the database anew for each test, so the new name does not reach the
    // others.
    ChapterRow(0)->SetName("ChapterWithoutLayout");
    LoadChapter(0);

    EXPECT_TRUE(Logged("ChapterWithoutLayout: no floors are built"));
    ASSERT_EQ(Chapter().m_ListStageController.size(), ChapterRow(0)->FillStage().size());
    for (const auto& stage : Chapter().m_ListStageController)
        EXPECT_TRUE(stage->GetComponentsInChildren<CentralAirport>(true).empty());
    EXPECT_NE(TapDriver::FindObject("Lawn"), nullptr) << "the view still has its ground";
}

} // namespace
