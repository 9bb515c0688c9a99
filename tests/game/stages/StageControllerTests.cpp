/*
 * Tests how a stage collects its floors and structures at the start and answers queries about
 * them. The fixture only loads the chapter; each test calls Start itself, some after changing the
 * scene, and then opens floors or slots to see the answers change. Expected values come from the
 * database rows or from the named slots of the rooms floor. Locks are read at the time of the
 * query, so arrangements made after Start count.
 */
#include "game/scenes/ChapterSceneTest.h"

#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/structures/Structure.h"
#include "game/structures/UIStructureWindow.h"
#include "support/CaseName.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Structure.h>
#include <engine/Random.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Stations::Production::Structure;

FloorTests::Station& Slot(const std::string& _name)
{
    return ChapterScene::SlotAt(1, _name);
}
void OpenFloor()
{
    ChapterScene::FloorAt(1).SetIsLocked(false);
}
// Leaves the floor's own lock alone, which lets a case have open slots on a locked floor.
void OpenSlots(const std::vector<std::string>& _names)
{
    for (const std::string& name : _names)
        Slot(name).SetIsLocked(false);
}

// The first chapter as the game builds it; stage 1 holds the rooms floor (Room1, Cafe1, Room2 …) and the
// structure "Espresso Cart", all locked.
class StageControllerTest : public ChapterSceneTest
{
protected:
    // Start is left out on purpose of order: what a stage collects depends on the scene at that
    // moment, and one test switches a floor off before it.
    void SetUp() override
    {
        ChapterSceneTest::SetUp();
        LoadChapter(0);
    }

    static StageController& Rooms() { return StageAt(1); }
    static std::string IdOf(const Station& _station) { return _station.BoundRowId().ToString(); }
    static std::vector<std::string> NamesOf(const std::vector<Station*>& _stations)
    {
        std::vector<std::string> names;
        for (const Station* station : _stations)
            names.push_back(station->name());
        return names;
    }
};

TEST_F(StageControllerTest, InitializeStartsEveryFloorOnceInactiveOnesIncludedThenTheStructures)
{
    // Passing true includes inactive objects. The floor is switched off before Start, so a stage
    // that collected only active floors would come up one short below.
    const auto floors = StageAt(2).GetComponentsInChildren<CentralAirport>(true);
    ASSERT_EQ(floors.size(), 1u);
    floors.front()->gameObject().SetActive(false);

    Start();

    for (const auto& stageHandle : Chapter().m_ListStageController)
    {
        const StageController& stage = *stageHandle;
        SCOPED_TRACE(stage.gameObject().name);
        const auto rows = stage.StageData->BoundRow()->FillCentralAirport();
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(stage.centralAirports.size(), rows.size()) << "inactive floors are collected too";
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const CentralAirport& floor = *stage.centralAirports[i];
            EXPECT_EQ(floor.BoundRowId(), rows[i]->Id()) << "in hierarchy order";
            // The window pointing back at its floor is the visible trace of the floor having been
            // started.
            EXPECT_EQ(floor.UnlockWindow->station.Get(), &floor) << "started";
            EXPECT_EQ(floor.airports.size(), rows[i]->FillAirport().size()) << "it found its slots";
        }
        ASSERT_EQ(stage.structures.size(), stage.StageData->BoundRow()->FillStructure().size());
        for (const auto& structure : stage.structures)
        {
            ASSERT_NE(structure->structureWindow.Get(), nullptr);
            EXPECT_EQ(structure->structureWindow->structure.Get(), structure.Get()) << "started";
        }
    }
}

// One arrangement of the rooms floor and what the station queries answer.
struct StationQueryCase
{
    std::string Name;
    // Runs after Start. Left empty, the chapter stays as loaded, with the rooms floor and its
    // slots locked.
    std::function<void()> Arrange{};
    // Names in the expected order, since the lists are compared element by element.
    std::vector<std::string> Active{};
    // GetAirport by the id of this slot finds it (true) or not.
    std::string LookedUp;
    bool Found = false;
};

using TestSupport::PrintTo;

class StationQueryTest : public StageControllerTest, public ::testing::WithParamInterface<StationQueryCase>
{
};

TEST_P(StationQueryTest, AnswersFromTheOpenFloorsAndSlots)
{
    Start();
    if (GetParam().Arrange)
        GetParam().Arrange();

    EXPECT_EQ(NamesOf(Rooms().GetActiveStation()), GetParam().Active);
    // The id is read from the slot itself, so a lookup that fails does so because of the locks and
    // not because of an unknown id.
    Station* found = Rooms().GetAirport(IdOf(Slot(GetParam().LookedUp)));
    EXPECT_EQ(found, GetParam().Found ? &Slot(GetParam().LookedUp) : nullptr);

    // The draw cannot be predicted here, so it only has to be one of the active stations, or null
    // when there are none.
    Station* random = Rooms().GetRandomAirport();
    if (GetParam().Active.empty())
        EXPECT_EQ(random, nullptr);
    else
    {
        ASSERT_NE(random, nullptr);
        EXPECT_NE(std::ranges::find(GetParam().Active, random->name()), GetParam().Active.end());
    }
}

// The cases separate the two queries. The active list needs an open floor and an open slot, while
// the lookup by id needs only the open floor: Room1 and Cafe1 are found although locked. Room2 is
// opened before Room1 but listed after it, so the order is that of the slots. On a locked floor
// open slots give an empty list and no lookup.
INSTANTIATE_TEST_SUITE_P(RoomsFloor, StationQueryTest,
                         ::testing::Values(StationQueryCase{.Name = "AllFloorsLockedNoneAndEmpty",
                                                            .LookedUp = "Room1"},
                                           StationQueryCase{.Name = "AnOpenFloorWithoutOpenSlotsIsSkipped",
                                                            .Arrange = OpenFloor,
                                                            .LookedUp = "Room1",
                                                            .Found = true},
                                           StationQueryCase{.Name = "OpenSlotsInSlotOrder",
                                                            .Arrange =
                                                                []
                                                            {
                                                                OpenFloor();
                                                                OpenSlots({"Room2", "Room1"});
                                                            },
                                                            .Active = {"Room1", "Room2"},
                                                            .LookedUp = "Cafe1",
                                                            .Found = true},
                                           StationQueryCase{.Name = "OpenSlotsOfALockedFloorCountForNothing",
                                                            .Arrange =
                                                                [] {
                                                                    OpenSlots({"Room1", "Room2"});
                                                                },
                                                            .LookedUp = "Room1"}),
                         TestSupport::CaseName());

TEST_F(StageControllerTest, ARandomStationIsDrawnUniformlyByAGeneratorSeededFromTheSharedOne)
{
    Start();
    OpenFloor();
    OpenSlots({"Room1", "Cafe1", "Room2"});

    // With three equally likely stations, the chance that 60 draws miss one is below one in a
    // billion, so a missing name means it cannot be drawn.
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(Rooms().GetRandomAirport()->name());
    EXPECT_EQ(seen, (std::set<std::string>{"Room1", "Cafe1", "Room2"}));

    Engine::Random::InitState(7);
    const Station* first = Rooms().GetRandomAirport();
    const std::uint64_t after = Engine::Random::NextSeed();
    // Reading the next seed has moved the shared generator on, so it is set to 7 again before the
    // replay. Both the station and the seed that follows must then repeat.
    Engine::Random::InitState(7);
    EXPECT_EQ(Rooms().GetRandomAirport(), first) << "the same shared state, the same draw";
    EXPECT_EQ(Engine::Random::NextSeed(), after) << "one seed taken from the shared generator per draw";
}

// The lock works the other way round than for airports: a structure can be looked up while it is
// locked and is gone from the lookup once it is open.
TEST_F(StageControllerTest, StructuresAreFoundByRowIdOnlyWhileLocked)
{
    Start();
    ASSERT_EQ(Rooms().structures.size(), 1u);
    Structure& cart = *Rooms().structures.front();
    const std::string id = cart.BoundRowId().ToString();

    EXPECT_EQ(Rooms().GetStructure(id), &cart);
    EXPECT_EQ(Rooms().GetStructure("no such id"), nullptr);
    EXPECT_EQ(StageAt(0).GetStructure(id), nullptr) << "another stage's";
    EXPECT_EQ(Rooms().GetAirport("no such id"), nullptr);
    cart.SetIsLocked(false);
    EXPECT_EQ(Rooms().GetStructure(id), nullptr) << "an unlocked structure";
}

} // namespace
