/*
 * Holds the shipped chapter layouts against the database rows they belong to, and checks that the
 * places in them can be used by characters. For each chapter the fixture loads the layout and
 * collects the stages and floors in row order; many tests then pair rows with layout entries by
 * index, so order matters as much as names. Positions come in three frames: slot points are
 * relative to their slot, floor points to their floor, and chapter places and waiting points are
 * already in world space. The first two go through ToWorld before OnFloor or OutsideFootprints
 * judges them.
 */
#include "support/CaseName.h"
#include "support/GameWorldTest.h"

#include "game/kit/ChapterLayout.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Plane.h>
#include <DB_Stage.h>
#include <DB_Structure.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// The shipped layouts against the shipped rows: what the chapter scene builder and the simulation take
// from them without a test of their own.
namespace
{

using QF::Game::Kit::ChapterLayout;
using QF::Game::Kit::eLayoutDirt;
using QF::Game::Kit::LayoutFloor;
using QF::Game::Kit::LayoutPoint;
using QF::Game::Kit::LayoutSlot;

// A walk of this x–z length or less is skipped: points a guest moves between must be farther apart.
constexpr float kWalkSkip = 0.3f;

// Cuts the name at its first character that is not a letter, so "Room1" gives "Room"; a name of
// letters alone comes back whole. The lambda takes an unsigned char because std::isalpha is
// undefined for negative values.
std::string LeadingWord(const std::string& _name)
{
    const auto end =
        std::find_if(_name.begin(), _name.end(), [](unsigned char _c) { return !std::isalpha(_c); });
    return {_name.begin(), end};
}

// Height is left out: points 3 apart in x and 4 apart in z are 5 apart, whatever their y.
float FlatDistance(Engine::Vector3 _a, Engine::Vector3 _b)
{
    return std::hypot(_a.x - _b.x, _a.z - _b.z);
}

// ElevatorRange holds the lowest height in x and the highest in y, and both ends belong to the
// floor.
bool InRange(const LayoutFloor& _floor, float _y)
{
    return _floor.ElevatorRange.x <= _y && _y <= _floor.ElevatorRange.y;
}

// A character place on the floor: within its elevator range and its footprint.
::testing::AssertionResult OnFloor(const LayoutFloor& _floor, Engine::Vector3 _world)
{
    // The floor's origin is the middle of its front edge. With a size of 10 by 3, local x runs
    // from -5 to 5 and local z from 0 to 3, edges included. Height is tested in world space, since
    // the elevator range is given there.
    const Engine::Vector3 local = _world - _floor.Origin;
    if (InRange(_floor, _world.y) && std::abs(local.x) <= _floor.Size.x / 2 && local.z >= 0 &&
        local.z <= _floor.Size.z)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << _world.x << ", " << _world.y << ", " << _world.z << ") is not on " << _floor.Name;
}

// A place characters stand or walk to outside the stations: in no slot's footprint (x–z) on the floor.
::testing::AssertionResult OutsideFootprints(const LayoutFloor& _floor, Engine::Vector3 _world)
{
    for (const LayoutSlot& slot : _floor.Slots)
    {
        // A slot's position is the centre of its footprint, so half the size is compared on each
        // side. The comparison is strict: a point exactly on the edge still counts as outside. For
        // a slot 1 wide, a local x of 0.5 is outside and 0.49 may be inside.
        const Engine::Vector3 local = _world - _floor.ToWorld(slot.Position);
        if (std::abs(local.x) < slot.Size.x / 2 && std::abs(local.z) < slot.Size.z / 2)
            return ::testing::AssertionFailure() << "(" << _world.x << ", " << _world.y << ", " << _world.z
                                                 << ") is inside " << slot.Name << " on " << _floor.Name;
    }
    return ::testing::AssertionSuccess();
}

// One chapter with its expected totals. The numbers are written by hand, so a floor or slot that
// vanished from both the rows and the layout would still be noticed.
struct ChapterCase
{
    // Used both to find the chapter row and to build the path of the layout, so the two must share
    // this name.
    const char* Name;
    std::size_t Floors;
    std::size_t Slots;
};

using TestSupport::PrintTo;

// Loads one chapter's rows and layout before each test. A fatal failure in SetUp keeps the test
// body from running, so no test reaches Layout() while the optional is still empty.
class ChapterLayoutContentTest : public GameWorldTest, public ::testing::WithParamInterface<ChapterCase>
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the lines below already read database rows.
        GameWorldTest::SetUp();
        m_Chapter = DB_Chapter::GetEntity(std::string_view(GetParam().Name));
        ASSERT_NE(m_Chapter, nullptr);
        ASSERT_NO_THROW(m_Layout = ChapterLayout::Load(ChapterLayout::PathOf(GetParam().Name)));
        for (const auto& stage : m_Chapter->FillStage())
        {
            // Stages and floors are gathered in one pass, which gives m_Floors the order that the
            // layout's floor list is compared with.
            m_Stages.push_back(stage);
            for (const auto& floor : stage->FillCentralAirport())
                m_Floors.push_back(floor);
        }
    }

    const ChapterLayout& Layout() const { return *m_Layout; }
    // The layout entry of a floor row; fails the test when there is none.
    const LayoutFloor& FloorOf(const DB_CentralAirport::Ptr& _row) const
    {
        const LayoutFloor* floor = Layout().FindFloor(_row->name());
        // ASSERT_NE cannot be used in a function that returns a value, so a missing entry is
        // recorded as a failure and the first floor stands in to let the test go on. With no
        // floors at all, at(0) throws, which also fails the test.
        EXPECT_NE(floor, nullptr) << _row->name();
        return floor != nullptr ? *floor : Layout().Floors.at(0);
    }
    // The lobby is the first floor of the first stage; at(0) throws if either list is empty.
    const LayoutFloor& Lobby() const { return FloorOf(m_Stages.at(0)->FillCentralAirport().at(0)); }

    DB_Chapter::Ptr m_Chapter;
    // Empty until SetUp has loaded it.
    std::optional<ChapterLayout> m_Layout;
    std::vector<DB_Stage::Ptr> m_Stages;
    std::vector<DB_CentralAirport::Ptr> m_Floors; // stage by stage, in row order
};

TEST_P(ChapterLayoutContentTest, EveryFloorRowHasOneEntryInRowOrder)
{
    EXPECT_EQ(Layout().Chapter, m_Chapter->name());
    EXPECT_EQ(m_Floors.size(), GetParam().Floors);
    // This one must be fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(Layout().Floors.size(), m_Floors.size()) << "an entry without a row, or a row without one";
    for (std::size_t i = 0; i < m_Floors.size(); ++i)
    {
        const auto& row = m_Floors[i];
        SCOPED_TRACE(row->name());
        // Counting by name finds a duplicate entry, which a lookup that returns a single entry
        // could hide.
        EXPECT_EQ(std::count_if(Layout().Floors.begin(), Layout().Floors.end(),
                                [&](const LayoutFloor& _floor) { return _floor.Name == row->name(); }),
                  1);
        EXPECT_EQ(Layout().Floors[i].Name, row->name()) << "entries follow the rows";
        EXPECT_EQ(FloorOf(row).Stage, row->Stage()->name());
    }
}

TEST_P(ChapterLayoutContentTest, EverySlotRowHasOneEntryOfItsTypeSideBySide)
{
    std::size_t slots = 0;
    for (const auto& floorRow : m_Floors)
    {
        const LayoutFloor& floor = FloorOf(floorRow);
        const auto rows = floorRow->FillAirport();
        slots += rows.size();
        // Equal sizes are needed before the pairing by index below. The failure also ends the test
        // before the chapter's slot total is compared.
        ASSERT_EQ(floor.Slots.size(), rows.size())
            << floor.Name << ": an entry without a row, or a row without one";
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const LayoutSlot& slot = floor.Slots[i];
            SCOPED_TRACE(floor.Name + " " + rows[i]->name());
            EXPECT_EQ(slot.Name, rows[i]->name()) << "entries follow the rows";
            // The type is not stored apart in the row but derived from its name: a row "Room1"
            // needs an entry of type "Room".
            EXPECT_EQ(slot.Type, LeadingWord(rows[i]->name()));
            // Footprints lie on the floor, left to right without overlapping.
            const float left = slot.Position.x - slot.Size.x / 2;
            // Positions are centres, so each edge lies half a size away. Across x the floor
            // reaches half its width to both sides, while z starts at 0 on the front edge.
            EXPECT_GE(left, -floor.Size.x / 2);
            EXPECT_LE(slot.Position.x + slot.Size.x / 2, floor.Size.x / 2);
            EXPECT_GE(slot.Position.z - slot.Size.z / 2, 0.0f);
            EXPECT_LE(slot.Position.z + slot.Size.z / 2, floor.Size.z);
            if (i > 0)
            {
                // Comparing with the left neighbour is enough: if each right edge is at or before
                // the next left edge, no two slots further apart can overlap either. Touching
                // edges are allowed.
                EXPECT_LE(floor.Slots[i - 1].Position.x + floor.Slots[i - 1].Size.x / 2, left);
            }
            EXPECT_TRUE(OnFloor(floor, floor.ToWorld(slot, slot.TipPoint.Position)));
        }
    }
    EXPECT_EQ(slots, GetParam().Slots);
}

// Walks through every work point of every slot and derives the expected entry points and dirt from
// the slot type alone. A new station type therefore falls into the general branches: two or three
// work points and no dirt.
TEST_P(ChapterLayoutContentTest, WorkPointsCarryThePlacesTheirUsersWalkTo)
{
    for (const LayoutFloor& floor : Layout().Floors)
        for (const LayoutSlot& slot : floor.Slots)
        {
            SCOPED_TRACE(floor.Name + " " + slot.Name);
            const bool reception = slot.Type == "Reception";
            // Rooms and suites are entered through a door, so they have a single work point and
            // need a place inside as well.
            const bool door = slot.Type == "Room" || slot.Type == "Suite";
            if (reception || door)
                EXPECT_EQ(slot.WorkPoints.size(), 1u);
            else
            {
                EXPECT_GE(slot.WorkPoints.size(), 2u);
                EXPECT_LE(slot.WorkPoints.size(), 3u);
            }
            std::vector<Engine::Vector3> guestPlaces;
            for (const auto& point : slot.WorkPoints)
            {
                std::set<std::string> ids;
                for (const auto& entry : point.EntryPoints)
                {
                    // The set drops a repeated id, so the comparison with the expected set further
                    // down would not see it. The result of the insertion is what reveals the
                    // duplicate.
                    EXPECT_TRUE(ids.insert(entry.Id).second) << entry.Id << " twice";
                    EXPECT_TRUE(OnFloor(floor, floor.ToWorld(slot, entry.Point.Position))) << entry.Id;
                }
                // Workers clean every point and check guests in at the reception's; guests use all but that.
                std::set<std::string> expected = {"WorkerEntryPoint"};
                if (!reception)
                    expected.insert("CustomerEntryPoint");
                if (door)
                    expected.insert("RoomInside");
                // Equality refuses extra ids as well as missing ones. A room needs
                // WorkerEntryPoint, CustomerEntryPoint and RoomInside; the reception needs
                // WorkerEntryPoint alone.
                EXPECT_EQ(ids, expected);
                // The reception has no guest entry, so its list stays empty and the distance check
                // below has nothing to compare.
                if (const auto* guest = point.FindEntryPoint("CustomerEntryPoint"))
                    guestPlaces.push_back(guest->Point.Position);
                EXPECT_GE(point.DirtyCount, 1);
                // The station types whose stations show dirt, and how.
                if (slot.Type == "Room")
                    EXPECT_TRUE(point.Dirt && point.Dirt->Kind == eLayoutDirt::Object);
                else if (slot.Type == "Restaurant" || slot.Type == "Gym" || slot.Type == "Yoga" ||
                         slot.Type == "Arcade")
                    EXPECT_TRUE(point.Dirt && point.Dirt->Kind == eLayoutDirt::BlendShape);
                else
                    EXPECT_FALSE(point.Dirt.has_value());
            }
            // Each pair is compared once: three points give 0-1, 0-2 and 1-2. The places share
            // their slot's frame, so their distances need no conversion to world space.
            for (std::size_t a = 0; a < guestPlaces.size(); ++a)
                for (std::size_t b = a + 1; b < guestPlaces.size(); ++b)
                    EXPECT_GT(FlatDistance(guestPlaces[a], guestPlaces[b]), kWalkSkip)
                        << "points " << a << ", " << b;
        }
}

TEST_P(ChapterLayoutContentTest, QueuesHavePointsFartherApartThanAWalkSkip)
{
    // Used for floor queues and reception queues alike. It compares distances within one frame, so
    // the callers check separately, with the matching ToWorld, that the points lie on the floor.
    const auto checkQueue = [](const std::vector<LayoutPoint>& _queue, const std::string& _what)
    {
        SCOPED_TRACE(_what);
        EXPECT_FALSE(_queue.empty()) << "a floor without queue points is always full";
        for (std::size_t a = 0; a < _queue.size(); ++a)
            for (std::size_t b = a + 1; b < _queue.size(); ++b)
                EXPECT_GT(FlatDistance(_queue[a].Position, _queue[b].Position), kWalkSkip)
                    << "points " << a << ", " << b;
    };
    for (const LayoutFloor& floor : Layout().Floors)
    {
        checkQueue(floor.QueuePoints, floor.Name);
        for (const auto& point : floor.QueuePoints)
            EXPECT_TRUE(OnFloor(floor, floor.ToWorld(point.Position)));
        for (const LayoutSlot& slot : floor.Slots)
        {
            if (slot.Type != "Reception")
            {
                EXPECT_TRUE(slot.QueuePoints.empty()) << slot.Name << ": only the reception has a line";
                // Skipping here matters, because checkQueue refuses an empty queue and every other
                // slot type must have one.
                continue;
            }
            checkQueue(slot.QueuePoints, floor.Name + " " + slot.Name);
            for (const auto& point : slot.QueuePoints)
                EXPECT_TRUE(OnFloor(floor, floor.ToWorld(slot, point.Position)));
        }
    }
}

TEST_P(ChapterLayoutContentTest, ElevatorRangesHoldTheirFloorAndNeverOverlap)
{
    const auto& floors = Layout().Floors;
    for (std::size_t a = 0; a < floors.size(); ++a)
    {
        SCOPED_TRACE(floors[a].Name);
        EXPECT_TRUE(InRange(floors[a], floors[a].Origin.y));
        EXPECT_TRUE(OnFloor(floors[a], floors[a].ToWorld(floors[a].ElevatorPoint.Position)));
        // One range must end strictly below the start of the other. InRange includes both ends, so
        // ranges that merely touched would put one height on two floors.
        for (std::size_t b = a + 1; b < floors.size(); ++b)
            EXPECT_TRUE(floors[a].ElevatorRange.y < floors[b].ElevatorRange.x ||
                        floors[b].ElevatorRange.y < floors[a].ElevatorRange.x)
                << "overlaps " << floors[b].Name;
    }
}

TEST_P(ChapterLayoutContentTest, TheReceptionIsTheLobbysFirstStationAndTheOnlyOne)
{
    // The name comes from the rows and the type from the layout, so a layout that moved the
    // reception to another slot is caught.
    const auto firstSlot = m_Stages.at(0)->FillCentralAirport().at(0)->FillAirport().at(0);
    const LayoutSlot* reception = Lobby().FindSlot(firstSlot->name());
    ASSERT_NE(reception, nullptr);
    EXPECT_EQ(reception->Type, "Reception");
    int receptions = 0;
    for (const LayoutFloor& floor : Layout().Floors)
        receptions += static_cast<int>(std::count_if(floor.Slots.begin(), floor.Slots.end(),
                                                     [](const LayoutSlot& _slot)
                                                     { return _slot.Type == "Reception"; }));
    EXPECT_EQ(receptions, 1);
}

TEST_P(ChapterLayoutContentTest, FloorIndexRisesFromStageToStage)
{
    // Every locked stage's unlock window shows at once: a later stage never asks for a lower player level.
    int previous = -1;
    // Starting at -1 lets the first stage have index 0. Each later stage must be strictly higher,
    // so equal indexes fail too.
    for (const auto& stage : m_Stages)
    {
        // A stage is judged by its first floor; the indexes of its other floors are not compared.
        const int index = FloorOf(stage->FillCentralAirport().at(0)).FloorIndex;
        EXPECT_GT(index, previous) << stage->name();
        previous = index;
    }
}

TEST_P(ChapterLayoutContentTest, StagesHaveAWaitingPointForEveryWorker)
{
    ASSERT_EQ(Layout().Stages.size(), m_Stages.size()) << "an entry without a row, or a row without one";
    std::size_t workers = 0;
    std::size_t points = 0;
    for (std::size_t i = 0; i < m_Stages.size(); ++i)
    {
        const auto& row = m_Stages[i];
        SCOPED_TRACE(row->name());
        const auto& stage = Layout().Stages[i];
        EXPECT_EQ(stage.Name, row->name()) << "entries follow the rows";
        const std::size_t stageWorkers = row->FillPlane().size();
        // Enough places are needed in each stage by itself, since a surplus in one stage does not
        // help the workers of another.
        EXPECT_GE(stage.WaitingPoints.size(), stageWorkers);
        workers += stageWorkers;
        points += stage.WaitingPoints.size();
        const LayoutFloor& floor = FloorOf(row->FillCentralAirport().at(0));
        // Waiting points are world positions already; passing them through ToWorld would add the
        // floor's origin a second time.
        for (const auto& point : stage.WaitingPoints)
            EXPECT_TRUE(OnFloor(floor, point.Position));
    }
    // The extra place may be in any stage. With two stages of three workers each, six points
    // satisfy the check per stage but fail here, where seven are needed.
    EXPECT_GE(points, workers + 1) << "the player's own worker waits too";
}

TEST_P(ChapterLayoutContentTest, CharactersAppearAndStartOnTheirFloors)
{
    const LayoutFloor& lobby = Lobby();
    EXPECT_FALSE(Layout().GuestSpawnPoints.empty());
    for (const auto& point : Layout().GuestSpawnPoints)
        EXPECT_TRUE(OnFloor(lobby, point.Position)) << "guests appear in the lobby";
    EXPECT_TRUE(OnFloor(lobby, Layout().InvestorSpawnPoint.Position));
    EXPECT_TRUE(OnFloor(lobby, Layout().InvestorWaitPoint.Position));
    EXPECT_TRUE(OnFloor(lobby, Layout().MainWorkerStart.Position));
    std::size_t workers = 0;
    for (const auto& stage : m_Stages)
        for (const auto& worker : stage->FillPlane())
        {
            // Counted as the rows are walked, for the comparison of totals after the loop.
            ++workers;
            SCOPED_TRACE(worker->name());
            const auto* start = Layout().FindWorkerStart(worker->name());
            ASSERT_NE(start, nullptr);
            EXPECT_EQ(start->Stage, stage->name());
            EXPECT_TRUE(OnFloor(FloorOf(stage->FillCentralAirport().at(0)), start->Point.Position));
        }
    // Every worker row has found its start by name, so equal totals leave no room for a start that
    // belongs to no row.
    EXPECT_EQ(Layout().WorkerStarts.size(), workers) << "a start place without a worker row";
}

TEST_P(ChapterLayoutContentTest, WalkwayPlacesStayOutOfEveryStation)
{
    for (const LayoutFloor& floor : Layout().Floors)
    {
        SCOPED_TRACE(floor.Name);
        // The test goes through all slots of the floor, so a place that lies clear of its own
        // station but inside a neighbour fails as well.
        EXPECT_TRUE(OutsideFootprints(floor, floor.ToWorld(floor.ElevatorPoint.Position))) << "elevator";
        for (const auto& point : floor.QueuePoints)
            EXPECT_TRUE(OutsideFootprints(floor, floor.ToWorld(point.Position))) << "floor queue";
        for (const LayoutSlot& slot : floor.Slots)
        {
            // A slot's tip point and queue are tested against its own footprint too, so they have
            // to lie in front of or beside the station, not within it.
            EXPECT_TRUE(OutsideFootprints(floor, floor.ToWorld(slot, slot.TipPoint.Position))) << slot.Name;
            for (const auto& point : slot.QueuePoints)
                EXPECT_TRUE(OutsideFootprints(floor, floor.ToWorld(slot, point.Position))) << slot.Name;
        }
    }
    const LayoutFloor& lobby = Lobby();
    for (const auto& point : Layout().GuestSpawnPoints)
        EXPECT_TRUE(OutsideFootprints(lobby, point.Position)) << "guest spawn";
    EXPECT_TRUE(OutsideFootprints(lobby, Layout().InvestorSpawnPoint.Position)) << "investor spawn";
    EXPECT_TRUE(OutsideFootprints(lobby, Layout().InvestorWaitPoint.Position)) << "investor wait";
    EXPECT_TRUE(OutsideFootprints(lobby, Layout().MainWorkerStart.Position)) << "own worker";
    for (std::size_t i = 0; i < m_Stages.size(); ++i)
    {
        const LayoutFloor& floor = FloorOf(m_Stages[i]->FillCentralAirport().at(0));
        // Stages are paired by index, and at(i) throws if the layout has fewer of them than there
        // are rows.
        for (const auto& point : Layout().Stages.at(i).WaitingPoints)
            EXPECT_TRUE(OutsideFootprints(floor, point.Position)) << m_Stages[i]->name() << " waiting";
    }
}

TEST_P(ChapterLayoutContentTest, EveryStructureStandsBesideItsStagesFirstFloorAndIsSeenByItsCamera)
{
    std::size_t structures = 0;
    for (const auto& stage : m_Stages)
        for (const auto& row : stage->FillStructure())
        {
            ++structures;
            SCOPED_TRACE(row->name());
            const auto* entry = Layout().FindStructure(row->name());
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->Stage, stage->name());
            const LayoutFloor& floor = FloorOf(stage->FillCentralAirport().at(0));
            EXPECT_EQ(entry->Position.y, floor.Origin.y) << "on its floor's level";
            // The distance from the floor's centre line must exceed half its width, on either
            // side. On a floor 10 wide centred at x 0, a structure at 6 passes and one at 5 does
            // not.
            EXPECT_GT(std::abs(entry->Position.x - floor.Origin.x), floor.Size.x / 2) << "outside the floor";
            // Points from the camera to its target, so a positive z below means that the camera
            // looks into the scene from the front edge's side.
            const Engine::Vector3 view = entry->Camera.LookAt - entry->Camera.Position;
            EXPECT_EQ(entry->Camera.LookAt.x, entry->Position.x);
            EXPECT_GT(view.z, 0.0f) << "from the front";
            EXPECT_GT(entry->Camera.OrthographicSize, 0.0f);
        }
    // Together with the lookup of each row above, equal totals rule out entries that no row asks
    // for.
    EXPECT_EQ(Layout().Structures.size(), structures) << "an entry without a structure row";
}

// Each case runs every TEST_P above. Adding floors or slots to a chapter means updating its two
// totals here.
INSTANTIATE_TEST_SUITE_P(Shipped, ChapterLayoutContentTest,
                         ::testing::Values(ChapterCase{"Chapter1", 4, 27}, ChapterCase{"Chapter2", 5, 36}),
                         TestSupport::CaseName());

using ChapterLayoutFilesTest = GameWorldTest;

TEST_F(ChapterLayoutFilesTest, EveryChapterRowHasItsLayout)
{
    std::size_t chapters = 0;
    // Goes by the rows and not by the table above, so a chapter that nobody added to the table
    // still has its layout loaded.
    for (const auto& chapter : DB_Chapter::FindEntities())
    {
        ++chapters;
        EXPECT_NO_THROW((void)ChapterLayout::Load(ChapterLayout::PathOf(chapter->name()))) << chapter->name();
    }
    EXPECT_EQ(chapters, 2u) << "a new chapter needs a row in the content test's table";
}

} // namespace
