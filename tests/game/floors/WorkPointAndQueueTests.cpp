/*
 * Covers the bookkeeping that guests and workers share on a floor: the flags and dirt count of a
 * work point, the search for free or dirty points, and the waiting lines of the floor queue and
 * the reception. The dirt count is tested on a bare point, the rest in a scene that SetUp builds
 * with one station, both queues and five guests. Both queues get the same three point objects, so
 * one set of queue tests can run against either through small forwarding helpers.
 */
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "game/floors/FloorQueueController.h"
#include "game/floors/StationWorkLogic.h"
#include "game/floors/Station_Reception.h"

#include <engine/GameObject.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Stations::Production::FloorQueueController;
using QF::Game::Components::Stations::Production::Station_Reception;
using WorkPoint = StationWorkLogic::StationWorkPoint;

// Stands for a guest: the queues compare guest components by identity.
class TestGuest : public Engine::Component
{
};

// The three lists run in parallel and must be equally long, because Returned and Dirty are indexed
// by the position in Calls.
struct DirtCase
{
    const char* Name;
    int DirtyCount;
    std::vector<bool> Calls;    // SetDirty arguments in order
    std::vector<bool> Returned; // what each call returned
    std::vector<bool> Dirty;    // isDirty after each call
};

using TestSupport::PrintTo;

class WorkPointDirtTest : public ::testing::TestWithParam<DirtCase>
{
};

// The return value marks the use that reaches the count, not the state. With a count of 3 the
// third use returns true, while the fourth returns false although the point stays dirty.
TEST_P(WorkPointDirtTest, UsesCountTowardDirtAndCleaningRestartsTheCount)
{
    const DirtCase& c = GetParam();
    WorkPoint point;
    point.dirtyCount = c.DirtyCount;
    // Two flags are raised beforehand, so a SetDirty that reset them would be noticed below;
    // isAssignedWorker stays at its default to catch the opposite.
    point.isBusy = true;
    point.isAssignedCustomer = true;
    for (std::size_t i = 0; i < c.Calls.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(point.SetDirty(c.Calls[i]), c.Returned[i]);
        EXPECT_EQ(point.isDirty, c.Dirty[i]);
    }
    EXPECT_TRUE(point.isBusy) << "SetDirty leaves the other flags alone";
    EXPECT_TRUE(point.isAssignedCustomer);
    EXPECT_FALSE(point.isAssignedWorker);
}

// In CleanRestartsCount two uses are followed by a cleaning and three more uses. Without the
// restart the fourth call would be the third use and already make the point dirty; with it, that
// happens at the sixth. A count of 0 acts like 1 in that a single use is enough, and there a
// repeated use returns true again.
INSTANTIATE_TEST_SUITE_P(Floors, WorkPointDirtTest,
                         ::testing::Values(DirtCase{.Name = "DefaultThirdUse",
                                                    .DirtyCount = 3,
                                                    .Calls = {true, true, true, true},
                                                    .Returned = {false, false, true, false},
                                                    .Dirty = {false, false, true, true}},
                                           DirtCase{.Name = "CleanRestartsCount",
                                                    .DirtyCount = 3,
                                                    .Calls = {true, true, false, true, true, true},
                                                    .Returned = {false, false, false, false, false, true},
                                                    .Dirty = {false, false, false, false, false, true}},
                                           DirtCase{.Name = "CleanADirtyPoint",
                                                    .DirtyCount = 3,
                                                    .Calls = {true, true, true, false},
                                                    .Returned = {false, false, true, false},
                                                    .Dirty = {false, false, true, false}},
                                           DirtCase{.Name = "CountOneEveryUse",
                                                    .DirtyCount = 1,
                                                    .Calls = {true, false, true},
                                                    .Returned = {true, false, true},
                                                    .Dirty = {true, false, true}},
                                           DirtCase{.Name = "CountZeroEveryUse",
                                                    .DirtyCount = 0,
                                                    .Calls = {true, true},
                                                    .Returned = {true, true},
                                                    .Dirty = {true, true}}),
                         TestSupport::CaseName());

// A station's work points and the two queues of a floor, built in a scene.
class WorkPointSceneTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before a scene can be built on it.
        ManagerSceneTest::SetUp();
        Build(
            "WorkPoints",
            [this]
            {
                Engine::GameObject& station = *Engine::GameObject::Create("Station");
                m_Logic = station.AddComponent<StationWorkLogic>();
                m_Worker = Engine::GameObject::Create("Worker spot", &station);
                m_Guest = Engine::GameObject::Create("Guest spot", &station);
                Engine::GameObject& floor = *Engine::GameObject::Create("Floor");
                m_FloorQueue = floor.AddComponent<FloorQueueController>();
                m_Reception =
                    Engine::GameObject::Create("Reception", &floor)->AddComponent<Station_Reception>();
                // The point objects are shared, so m_Points[i] is the expected place for position
                // i in both queues.
                for (int i = 0; i < 3; ++i)
                {
                    Engine::GameObject* point =
                        Engine::GameObject::Create("Queue " + std::to_string(i), &floor);
                    m_FloorQueue->queuePoints.emplace_back(point);
                    m_Reception->queuePoints.emplace_back(point);
                    m_Points.push_back(point);
                }
                // Two guests more than there are points, which leaves some for the overflow at the
                // end of the line.
                for (int i = 0; i < 5; ++i)
                    m_Guests.push_back(
                        Engine::GameObject::Create("Guest " + std::to_string(i))->AddComponent<TestGuest>());
            });
    }

    // Adds a point with both entry spots and default flags. Adding another may move the points in
    // the list, so a test uses the returned reference before the next call and goes through
    // workPoints by index afterwards.
    WorkPoint& AddPoint()
    {
        WorkPoint& point = m_Logic->workPoints.emplace_back();
        point.entryPoints = {{std::string(StationWorkLogic::kWorkerEntryPoint), m_Worker},
                             {std::string(StationWorkLogic::kCustomerEntryPoint), m_Guest}};
        return point;
    }

    StationWorkLogic* m_Logic = nullptr;
    Engine::GameObject* m_Worker = nullptr;
    Engine::GameObject* m_Guest = nullptr;
    FloorQueueController* m_FloorQueue = nullptr;
    Station_Reception* m_Reception = nullptr;
    std::vector<Engine::GameObject*> m_Points;
    std::vector<TestGuest*> m_Guests;
};

// With an empty list "all occupied" holds because no point contradicts it, so a station without
// points turns guests away instead of seeming free.
TEST_F(WorkPointSceneTest, AStationWithoutPointsHasNothingFreeAndCountsAsOccupied)
{
    EXPECT_TRUE(m_Logic->AreAllStationsOccupied());
    EXPECT_FALSE(m_Logic->IsHaveAvailablePoint());
    EXPECT_EQ(m_Logic->GetAvailablePoint(), nullptr);
    EXPECT_EQ(m_Logic->GetDirtyPoint(), nullptr);
}

// One point is busy, one dirty, and a third is added later as the free one, so availability can be
// seen to skip the first two and return the third.
TEST_F(WorkPointSceneTest, BusyAndDirtyPointsAreNotAvailable)
{
    WorkPoint& busy = AddPoint();
    busy.SetBusy(true);
    WorkPoint& dirty = AddPoint();
    dirty.isDirty = true;
    EXPECT_FALSE(m_Logic->IsHaveAvailablePoint());
    EXPECT_EQ(m_Logic->GetAvailablePoint(), nullptr);
    EXPECT_EQ(m_Logic->GetDirtyPoint(), &m_Logic->workPoints[1]);

    AddPoint();
    EXPECT_TRUE(m_Logic->IsHaveAvailablePoint());
    EXPECT_EQ(m_Logic->GetAvailablePoint(), &m_Logic->workPoints[2]);

    // This point is also busy, which does not keep it from being reported as dirty.
    m_Logic->workPoints[0].isDirty = true;
    EXPECT_EQ(m_Logic->GetDirtyPoint(), &m_Logic->workPoints[0]) << "the first dirty point in list order";
}

// Occupancy goes by the assigned guest, not by the busy flag: with one of two points assigned the
// station still has room.
TEST_F(WorkPointSceneTest, AllOccupiedOnlyWhenEveryPointHasAGuest)
{
    AddPoint().AssignCustomer(true);
    AddPoint();
    EXPECT_FALSE(m_Logic->AreAllStationsOccupied());
    m_Logic->workPoints[1].AssignCustomer(true);
    EXPECT_TRUE(m_Logic->AreAllStationsOccupied());
    // The worker's flag is separate from the guest's, so both can be set on one point.
    m_Logic->workPoints[0].AssignWorker(true);
    EXPECT_TRUE(m_Logic->workPoints[0].isAssignedWorker);
}

// AddPoint stores the ids through the named constants, while the lookups here spell them out,
// which pins the text of the constants as well. An id that is not there gives null, so callers
// have to check before reading the transform.
TEST_F(WorkPointSceneTest, EntryPointsAreFoundByTheirExactId)
{
    const WorkPoint& point = AddPoint();
    const auto* worker = point.GetEntryPointData("WorkerEntryPoint");
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->entryPointTransform.Get(), m_Worker);
    ASSERT_NE(point.GetEntryPointData("CustomerEntryPoint"), nullptr);
    EXPECT_EQ(point.GetEntryPointData("CustomerEntryPoint")->entryPointTransform.Get(), m_Guest);
    EXPECT_EQ(point.GetEntryPointData("RoomInside"), nullptr);
    EXPECT_EQ(point.GetEntryPointData("workerentrypoint"), nullptr) << "case-sensitive";
}

// The same line on the floor queue and on the reception.
enum class eQueue
{
    Floor,
    Reception,
};

struct QueueCase
{
    const char* Name;
    eQueue Queue;
};

// The helpers forward to the queue chosen by the parameter, so a test body states a rule once and
// both classes must keep it.
class QueueTest : public WorkPointSceneTest, public ::testing::WithParamInterface<QueueCase>
{
protected:
    using Guest = const Engine::Component*;

    bool IsFirst(Guest _guest) const
    {
        return Floor() ? m_FloorQueue->IsCustomerFirst(_guest) : m_Reception->IsCustomerFirst(_guest);
    }
    bool IsIn(Guest _guest) const
    {
        return Floor() ? m_FloorQueue->IsInQueue(_guest) : m_Reception->IsInQueue(_guest);
    }
    void Join(Guest _guest) { Floor() ? m_FloorQueue->JoinQueue(_guest) : m_Reception->JoinQueue(_guest); }
    void Leave(Guest _guest) { Floor() ? m_FloorQueue->LeaveQueue(_guest) : m_Reception->LeaveQueue(_guest); }
    // Returns the object instead of its transform, so results compare directly with m_Points, and
    // passes on the null that stands for a queue without points.
    Engine::GameObject* PointOf(Guest _guest) const
    {
        Engine::Transform* point = Floor() ? m_FloorQueue->GetQueuePointTransform(_guest)
                                           : m_Reception->GetQueuePointTransform(_guest);
        return point != nullptr ? &point->gameObject() : nullptr;
    }
    // Both branches name the member itself, so clear() empties the real list and not a copy.
    void ClearPoints() { (Floor() ? m_FloorQueue->queuePoints : m_Reception->queuePoints).clear(); }
    bool Floor() const { return GetParam().Queue == eQueue::Floor; }
};

// Leaving works for the head alone. A guest further back who calls Leave keeps the place, so the
// order cannot be broken from the middle.
TEST_P(QueueTest, TheHeadLeavesFirstAndOnlyTheHead)
{
    EXPECT_FALSE(IsFirst(m_Guests[0])) << "an empty line has no head";
    Join(m_Guests[0]);
    Join(m_Guests[1]);
    // Joining again must not add an entry: a line of 0, 1, 0 would still hold guest 0 after the
    // head has left.
    Join(m_Guests[0]);
    EXPECT_TRUE(IsFirst(m_Guests[0]));
    EXPECT_TRUE(IsIn(m_Guests[1]));

    Leave(m_Guests[1]);
    EXPECT_TRUE(IsIn(m_Guests[1])) << "the second in line stays";
    EXPECT_TRUE(IsFirst(m_Guests[0]));

    Leave(m_Guests[0]);
    EXPECT_FALSE(IsIn(m_Guests[0]));
    EXPECT_TRUE(IsFirst(m_Guests[1])) << "joining twice left one entry";
    Leave(m_Guests[1]);
    EXPECT_FALSE(IsIn(m_Guests[1]));
}

// The place is the position in line, capped at the last point: position 3 with three points gives
// min(3, 2) = 2, so guests 3 and 4 share point 2.
TEST_P(QueueTest, GuestsStandOnTheirPointAndTheRestOnTheLast)
{
    // All five may join although there are three points, so JoinQueue itself does not refuse
    // guests on a full line.
    for (TestGuest* guest : m_Guests)
        Join(guest);
    EXPECT_EQ(PointOf(m_Guests[0]), m_Points[0]);
    EXPECT_EQ(PointOf(m_Guests[1]), m_Points[1]);
    EXPECT_EQ(PointOf(m_Guests[2]), m_Points[2]);
    EXPECT_EQ(PointOf(m_Guests[3]), m_Points[2]) << "beyond the last point";
    EXPECT_EQ(PointOf(m_Guests[4]), m_Points[2]);

    Leave(m_Guests[0]);
    EXPECT_EQ(PointOf(m_Guests[1]), m_Points[0]) << "the line moves up";
    // Having left, guest 0 has no position and falls back to the last point, the same answer as
    // for the end of the line.
    EXPECT_EQ(PointOf(m_Guests[0]), m_Points[2]) << "a guest not in the line";

    ClearPoints();
    EXPECT_EQ(PointOf(m_Guests[1]), nullptr) << "no points at all";
}

// Nobody calls Leave for the destroyed guest, who was the head. The queue has to drop the entry by
// itself, or the line would be stuck behind a guest who can no longer leave.
TEST_P(QueueTest, ADestroyedGuestDropsOutOfTheLine)
{
    Join(m_Guests[0]);
    Join(m_Guests[1]);
    Engine::GameObject::Destroy(&m_Guests[0]->gameObject());
    EXPECT_TRUE(IsFirst(m_Guests[1]));
    EXPECT_EQ(PointOf(m_Guests[1]), m_Points[0]);
}

INSTANTIATE_TEST_SUITE_P(Floors, QueueTest,
                         ::testing::Values(QueueCase{"FloorQueue", eQueue::Floor},
                                           QueueCase{"ReceptionQueue", eQueue::Reception}),
                         TestSupport::CaseName());

// Full means that the guests in line have reached the number of points: 2 >= 3 is false, 3 >= 3 is
// true.
TEST_F(WorkPointSceneTest, TheFloorQueueIsFullAtItsPointCountAndAlwaysWithoutPoints)
{
    EXPECT_FALSE(m_FloorQueue->IsQueueFull());
    m_FloorQueue->JoinQueue(m_Guests[0]);
    m_FloorQueue->JoinQueue(m_Guests[1]);
    EXPECT_FALSE(m_FloorQueue->IsQueueFull());
    m_FloorQueue->JoinQueue(m_Guests[2]);
    EXPECT_TRUE(m_FloorQueue->IsQueueFull());

    const auto* empty =
        Engine::GameObject::Create("Floor without points")->AddComponent<FloorQueueController>();
    EXPECT_TRUE(empty->IsQueueFull()) << "no queue points: 0 >= 0";
}

// Positions count from zero, with -1 for a guest who is not in line. When the head leaves the
// others move up, so guest 2 goes from position 2 to 1.
TEST_F(WorkPointSceneTest, TheReceptionTellsEachGuestsPosition)
{
    m_Reception->JoinQueue(m_Guests[0]);
    m_Reception->JoinQueue(m_Guests[1]);
    m_Reception->JoinQueue(m_Guests[2]);
    EXPECT_EQ(m_Reception->GetCustomerQueueIndex(m_Guests[0]), 0);
    EXPECT_EQ(m_Reception->GetCustomerQueueIndex(m_Guests[2]), 2);
    EXPECT_EQ(m_Reception->GetCustomerQueueIndex(m_Guests[3]), -1);
    m_Reception->LeaveQueue(m_Guests[0]);
    EXPECT_EQ(m_Reception->GetCustomerQueueIndex(m_Guests[2]), 1);
}

} // namespace
