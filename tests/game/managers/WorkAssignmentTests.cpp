/*
 * Puts workers and jobs into a loaded chapter and checks who holds each job once the assignment
 * has run. In the table-driven half, a row names the workers, their places and the queue; the test
 * applies it, calls AssignWorkersToWorkQueue once by hand with no frames in between, and reads the
 * holders back from the workers' trackers. The loop half lets frames run instead, to check when
 * passes happen and that a waiting check-in goes out later. Where a case needs open rooms, they
 * are opened before the chapter loads.
 */
#include "game/characters/WorkerSceneTest.h"
#include "support/CaseName.h"

#include <MB_Plane.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using Engine::Vector3;

// Must equal the name of the own worker's game object, because Holder reports that name and the
// test compares it with Expected.
constexpr const char* kOwn = "MainWorker";
// Station positions of Chapter1's layout (world units): the rooms' floor stands at y = 3.
constexpr Vector3 kRoom1{-3.271f, 3.0f, 2.3f};
// About 7.5 units from kRoom1 (7.27 along x, 1.95 along z).
constexpr Vector3 kFarOnRooms{4.0f, 3.0f, 0.35f};
// About 3.8 units from kRoom1, so it beats kFarOnRooms and loses to a worker standing at the room.
constexpr Vector3 kMiddleOfRooms{0.0f, 3.0f, 0.35f};
// Exactly 3 units from kRoom1, all of it height: nearer than kFarOnRooms only when y counts.
constexpr Vector3 kAboveRoom1{-3.271f, 6.0f, 2.3f};

// A worker placed for the pass. Only the listed ones take part: every other stage worker keeps its locked row
// (C1_Worker1, unlocked in the rows, is always listed) and the player's own stays hidden.
struct Placed
{
    std::string Name; // a Plane row, or kOwn
    Vector3 At;
    bool Unlocked = true; // the row (ignored for the player's own, which is shown instead)
    // Takes the row away from the worker altogether, which is a different case from a locked row.
    bool Rowless = false;
};

// A job of the queue, oldest first: a check-in at the reception or a cleaning of a slot's point.
struct Job
{
    std::string Slot; // "Reception", "Room1", "Room2", "Cafe1" (locked)
};

// Expected needs one entry per job, in the order of Jobs; the test stops on a size mismatch before
// it compares anything.
struct PassCase
{
    const char* Name;
    std::vector<Placed> Workers;
    std::vector<Job> Jobs;
    // Marks every point of Room1 and Room2 as taken by a customer, which is what holds a check-in
    // back.
    bool RoomsTaken = false;
    // Per job, the worker that holds it after one pass; "" for none.
    std::vector<std::string> Expected;
};

using TestSupport::PrintTo;

// Distances decide most rows. In the tie, C1_Worker1 is 7.5 away while C1_Worker3 and C1_Worker4
// are both 3.8 away, so list order picks C1_Worker3. In EachWorkerTakesOneJobPerPass, C1_Worker1
// stands at the room and is nearest for both jobs, yet the second goes to C1_Worker3 because the
// first made C1_Worker1 busy.
const PassCase kPassCases[] = {
    {.Name = "TheOlderJobGetsTheOnlyFreeWorker",
     .Workers = {{"C1_Worker1", kMiddleOfRooms}},
     .Jobs = {{"Room1"}, {"Room2"}},
     .Expected = {"C1_Worker1", ""}},
    {.Name = "EachWorkerTakesOneJobPerPass",
     .Workers = {{"C1_Worker1", kRoom1}, {"C1_Worker3", kFarOnRooms}},
     .Jobs = {{"Room1"}, {"Room1"}},
     .Expected = {"C1_Worker1", "C1_Worker3"}},
    {.Name = "ATieGoesToTheFirstListed",
     .Workers = {{"C1_Worker1", kFarOnRooms}, {"C1_Worker3", kMiddleOfRooms}, {"C1_Worker4", kMiddleOfRooms}},
     .Jobs = {{"Room1"}},
     .Expected = {"C1_Worker3"}},
    {.Name = "ALockedStationIsNeverServed",
     .Workers = {{"C1_Worker1", kRoom1}},
     .Jobs = {{"Cafe1"}},
     .Expected = {""}},
    {.Name = "ALockedWorkerIsNeverUsed",
     .Workers = {{"C1_Worker1", kFarOnRooms}, {"C1_Worker2", kRoom1, false}},
     .Jobs = {{"Room1"}},
     .Expected = {"C1_Worker1"}},
    {.Name = "AWorkerWithoutARowIsNeverUsed",
     .Workers = {{"C1_Worker1", kFarOnRooms}, {"C1_Worker2", kRoom1, true, true}},
     .Jobs = {{"Room1"}},
     .Expected = {"C1_Worker1"}},
    {.Name = "AWorkerStraightAboveNearerIn3DWins",
     .Workers = {{"C1_Worker1", kFarOnRooms}, {"C1_Worker5", kAboveRoom1}},
     .Jobs = {{"Room1"}},
     .Expected = {"C1_Worker5"}},
    {.Name = "ACheckInWaitsWhileNoRoomIsFreeAndACleaningGoesOut",
     .Workers = {{"C1_Worker1", kMiddleOfRooms}, {"C1_Worker3", kFarOnRooms}},
     .Jobs = {{"Reception"}, {"Room1"}},
     .RoomsTaken = true,
     .Expected = {"", "C1_Worker1"}},
    {.Name = "ACheckInGoesOutWhileARoomIsFree",
     .Workers = {{"C1_Worker1", kMiddleOfRooms}},
     .Jobs = {{"Reception"}, {"Room1"}},
     .Expected = {"C1_Worker1", ""}},
    {.Name = "TheHiddenOwnWorkerIsNeverChosen",
     .Workers = {{"C1_Worker1", kFarOnRooms}, {kOwn, kRoom1, false}},
     .Jobs = {{"Room1"}},
     .Expected = {"C1_Worker1"}},
    {.Name = "TheShownOwnWorkerTakesJobsLikeAnyOther",
     .Workers = {{"C1_Worker1", kFarOnRooms}, {kOwn, kRoom1}},
     .Jobs = {{"Room1"}},
     .Expected = {kOwn}},
};

class WorkAssignmentPassTest : public WorkerSceneTest, public ::testing::WithParamInterface<PassCase>
{
protected:
    void SetUp() override
    {
        WorkerSceneTest::SetUp();
        OpenRooms();
        LoadChapterAsAtLaunch();
    }

    // The cast gives both branches of the conditional the same type, so a reference to the scene's
    // worker is returned and not a copy.
    static Plane& WorkerNamed(const std::string& _name)
    {
        return _name == kOwn ? static_cast<Plane&>(OwnWorker()) : Worker(_name);
    }
    static Station& SlotNamed(const std::string& _slot)
    {
        return _slot == "Reception" ? Reception() : SlotAt(1, _slot);
    }
    // The worker whose tracker holds the job; "" for none.
    static std::string Holder(const std::shared_ptr<Work>& _job)
    {
        // Compares the shared pointers, so two jobs for the same room stay distinct. Empty entries
        // are skipped, and the first match in list order is returned.
        for (const auto& entry : Jobs().Workers)
            if (const Plane* worker = entry.Get(); worker != nullptr && Tracker(*worker).currentWork == _job)
                return worker->gameObject().name;
        return "";
    }
};

TEST_P(WorkAssignmentPassTest, OnePass)
{
    const PassCase& pass = GetParam();
    // Nothing ran for a job yet: the queue was empty.
    ASSERT_TRUE(Jobs().workQueue.empty());
    for (const auto& placed : pass.Workers)
    {
        Plane& worker = WorkerNamed(placed.Name);
        // For the player's own worker the flag shows or hides the object; for a stage worker it is
        // written to the row, inverted into a lock.
        if (placed.Name == kOwn)
            worker.gameObject().SetActive(placed.Unlocked);
        else
            worker.PlaneData->SetIsLocked(!placed.Unlocked);
        // Has to follow the lock above, which is written through PlaneData and would dereference
        // null the other way round.
        if (placed.Rowless)
            worker.PlaneData = nullptr;
        worker.transform().SetPosition(placed.At);
    }
    if (pass.RoomsTaken)
        for (const std::string room : {"Room1", "Room2"})
            for (auto& point : SlotAt(1, room).m_StationWorkLogic->workPoints)
                point.isAssignedCustomer = true;
    // Guards the set-up in both directions: a check-in case proves nothing if a room is free by
    // accident, or taken by accident.
    ASSERT_EQ(Chapter().IsHaveActiveRoom(), !pass.RoomsTaken);

    // Lives on the stack and is handed over by address, so it must outlast the pass and the checks
    // that read workPoint.
    WorkPoint guestsPoint; // a check-in names the guest's own point
    // Holds its own references, so the checks don't depend on what the pass does to the queue.
    std::vector<std::shared_ptr<Work>> jobs;
    for (const Job& job : pass.Jobs)
    {
        Station& station = SlotNamed(job.Slot);
        Jobs().AddWork(&station, nullptr, job.Slot == "Reception" ? &guestsPoint : &PointOf(station, 0));
        // The queue runs oldest first, so the job just added is at its back.
        jobs.push_back(Jobs().workQueue.back());
    }

    Jobs().AssignWorkersToWorkQueue();

    ASSERT_EQ(jobs.size(), pass.Expected.size());
    for (std::size_t i = 0; i < jobs.size(); ++i)
    {
        SCOPED_TRACE(pass.Jobs[i].Slot);
        EXPECT_EQ(Holder(jobs[i]), pass.Expected[i]);
        // An empty name means the job waits, and then both flags below must still be clear.
        const bool assigned = !pass.Expected[i].empty();
        EXPECT_EQ(jobs[i]->isAssigned, assigned);
        // Two jobs for one room share point 0. That works here because both are assigned; a row
        // with one assigned and one waiting on the same point could not pass.
        EXPECT_EQ(jobs[i]->workPoint->isAssignedWorker, assigned) << "the job's own point is marked";
        if (assigned)
        {
            EXPECT_EQ(Tracker(WorkerNamed(pass.Expected[i])).currentWorkPoint,
                      SlotNamed(pass.Jobs[i].Slot).m_StationWorkLogic->GetDirtyPoint())
                << "given the station's first dirty point";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, WorkAssignmentPassTest, ::testing::ValuesIn(kPassCases),
                         TestSupport::CaseName());

class WorkAssignmentLoopTest : public WorkerSceneTest
{
};

TEST_F(WorkAssignmentLoopTest, TheWorkersAreTheStagesInStageOrderThenTheOwnWorker)
{
    LoadChapterAsAtLaunch();
    std::vector<std::string> names;
    for (const auto& worker : Jobs().Workers)
        names.push_back(worker->gameObject().name);
    // The order matters because ties go to the first listed: the own worker, coming last, loses
    // them all.
    EXPECT_EQ(names,
              (std::vector<std::string>{"C1_Worker1", "C1_Worker2", "C1_Worker3", "C1_Worker4", "C1_Worker5",
                                        "C1_Worker6", "C1_Worker7", "C1_Worker8", kOwn}));
    EXPECT_EQ(Planes().planes.size(), 8u) << "the own worker is kept apart";
}

TEST_F(WorkAssignmentLoopTest, NothingIsAssignedOutsideGameAndACheckInGoesOutInThePassAfterARoomFrees)
{
    OpenRooms();
    LoadChapterAsAtLaunch();
    // Paused before anything is queued, so no running pass can take the jobs early.
    Game().GameState = GameManager::eGameState::Paused;
    for (const std::string room : {"Room1", "Room2"})
        for (auto& point : SlotAt(1, room).m_StationWorkLogic->workPoints)
            point.isAssignedCustomer = true;
    WorkPoint guestsPoint;
    Jobs().AddWork(&Reception(), nullptr, &guestsPoint);
    // Queued second, so the cleaning is the younger job and is found at the back; it must still
    // overtake the waiting check-in.
    QueueCleaning(SlotAt(1, "Room1"), 0);
    const auto checkIn = Jobs().workQueue.front();
    const auto cleaning = Jobs().workQueue.back();

    TapDriver::WaitSeconds(3.0);
    EXPECT_FALSE(checkIn->isAssigned);
    EXPECT_FALSE(cleaning->isAssigned) << "no pass acts while paused";

    Game().GameState = GameManager::eGameState::Game;
    // Allows one second of frames plus one for the next pass to come round.
    EXPECT_GT(FramesUntil([&] { return cleaning->isAssigned; }, kFramesPerSecond + 1), 0);
    EXPECT_FALSE(checkIn->isAssigned) << "no room is free";

    // The cleaning's worker is busy; a second one takes the check-in once a room frees.
    Worker("C1_Worker3").PlaneData->SetIsLocked(false);
    // One free point in one room is enough to let the check-in out.
    SlotAt(1, "Room2").m_StationWorkLogic->workPoints.at(0).isAssignedCustomer = false;
    EXPECT_GT(FramesUntil([&] { return checkIn->isAssigned; }, kFramesPerSecond + 1), 0)
        << "assigned in the first pass after the room freed";
}

} // namespace
