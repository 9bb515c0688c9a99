/*
 * Follows the lobby's worker through its job chain frame by frame: asleep at a waiting point,
 * given a job, walking, working, then idle again. Rows are set first, then the chapter is loaded,
 * then a job is queued and frames run until the brain's state, the animator or the work queue
 * shows the next step. That order matters, as the stages start from the rows. Times are checked in
 * frames at 60 a second, with loose upper limits for walks and tight ones for the work itself.
 */
#include "game/characters/WorkerSceneTest.h"
#include "support/Screenshot.h"

#include "game/characters/Customer.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/characters/WorkerAction_PerformWork.h"
#include "game/characters/WorkerAction_WaitForWork.h"

#include <DB_CentralAirport.h>
#include <engine/ui/Image.h>
#include <engine/world/ParticleSystem.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

using Engine::Vector3;
using QF::Game::Components::Characters::Customers::Customer;
using QF::Game::Components::Characters::Customers::CustomerWorkTracker;
using QF::Game::Components::Characters::Planes::AI::WorkerAction_PerformWork;
using QF::Game::Components::Characters::Planes::AI::WorkerAction_WaitForWork;

constexpr std::string_view kSleep = WorkerAction_WaitForWork::kSleep;
// Height of the rooms' floor. It is compared without the arrival tolerance, so a worker still down
// in the lobby at 0 fails.
constexpr float kRoomsFloor = 3.0f;
constexpr int kWalkFrames = 20 * 60;
// A tracker's job polls: a pass each second, a sleeping worker looks every 500 ms.
constexpr int kPassFrames = 60 + 1;
constexpr int kSleepPollFrames = 30 + 1;

// Counts how often its object was shown.
class EnableCounter : public Engine::Component
{
public:
    int Enables = 0;

protected:
    void OnEnabled() override { ++Enables; }
};

class WorkerChainTest : public WorkerSceneTest
{
protected:
    void SetUp() override
    {
        WorkerSceneTest::SetUp();
        // Opened here because each test loads the chapter itself afterwards; any later, the stages
        // would have started with the rooms locked.
        OpenRooms();
    }

    static Plane& LobbyWorker() { return Worker(kLobbyWorker); }
    static bool Is(eState _state) { return Brain(LobbyWorker()).State == _state; }
    static void ExpectStandsAt(const Plane& _worker, Vector3 _place, float _floor)
    {
        const Vector3 at = _worker.transform().position();
        EXPECT_NEAR(at.x, _place.x, Engine::PathAgent::kArrivalDistance);
        EXPECT_NEAR(at.z, _place.z, Engine::PathAgent::kArrivalDistance);
        EXPECT_FLOAT_EQ(at.y, _floor);
    }
    static bool Done(const std::shared_ptr<Work>& _job)
    {
        // Compares pointers, so two jobs with equal contents stay distinct. A job that was never
        // queued counts as done too: ask only after AddWork.
        return std::ranges::find(Jobs().workQueue, _job) == Jobs().workQueue.end();
    }
    static float WorkSeconds(const Station& _station) { return _station.CentralAirport()->WorkerWorkSpeed(); }
};

TEST_F(WorkerChainTest, AQueuedCleaningIsTakenWalkedToWorkedForItsDurationAndLeavesThePointClean)
{
    LoadChapterAsAtLaunch();
    Plane& worker = LobbyWorker();
    ASSERT_GT(FramesUntil([&] { return AnimatorBool(worker, kSleep); }, 2 * 60), 0)
        << "idle since the chapter start: asleep";
    // Taken once the worker holds its point. Others may hold points as well, so the later check is
    // on the difference, not on a total.
    const int busyWhileAsleep = BusyWaitingPoints();
    Station& room = SlotAt(1, "Room1");
    WorkPoint& point = PointOf(room, 0);
    const auto job = QueueCleaning(room, 0);
    ASSERT_TRUE(point.dirtyObject->activeSelf());

    EXPECT_GT(FramesUntil([&] { return Tracker(worker).currentWork == job; }, kPassFrames), 0)
        << "the only free worker gets it in the next pass";
    EXPECT_GT(FramesUntil([&] { return !AnimatorBool(worker, kSleep); }, kSleepPollFrames), 0)
        << "it wakes within 500 ms";
    EXPECT_EQ(BusyWaitingPoints(), busyWhileAsleep - 1) << "and frees its waiting point";
    EXPECT_FALSE(worker.m_IdleParticle->isPlaying());

    ASSERT_GT(FramesUntil([] { return Is(eState::Walking); }, 2), 0);
    TapDriver::WaitSeconds(1.0);
#if defined(HOTEL_SCREENSHOT_DIR)
    TestScreenshot::UseRealFonts();
    std::string error;
    EXPECT_TRUE(TestScreenshot::Write("worker-walking.png", error)) << error;
#endif
    ASSERT_GT(FramesUntil([] { return Is(eState::Working); }, kWalkFrames), 0);
    ExpectStandsAt(worker, EntryOf(point), kRoomsFloor);
    EXPECT_EQ(Tracker(worker).currentWorkPoint, &point) << "a cleaning walks to the job's own point";

    const float seconds = WorkSeconds(room);
    // Above 1 s a frame is less than 1/60 of the fill, so the tolerance of 0.05 below allows for
    // at least three frames.
    ASSERT_GT(seconds, 1.0f);
    // Half the duration in frames: a job of 4 s gives 120 of its 240.
    const int half = static_cast<int>(seconds * 30.0f);
    TapDriver::Wait(half);
    EXPECT_TRUE(worker.ProgressCircle->activeSelf());
    EXPECT_NEAR(worker.ProgressSlider->fillAmount(), 0.5f, 0.05f);
    EXPECT_TRUE(AnimatorBool(worker, "Clean"));
    EXPECT_TRUE(worker.m_CleanParticle->isPlaying());
#if defined(HOTEL_SCREENSHOT_DIR)
    EXPECT_TRUE(TestScreenshot::Write("worker-working.png", error)) << error;
    TestScreenshot::UseDefaultFonts();
#endif
    // Both parts together are the frames spent working. If the state never changed, rest would be
    // -1 and the sum would stay near half, so the check below would fail then too.
    const int rest = FramesUntil([] { return !Is(eState::Working); }, 2 * kWalkFrames);
    EXPECT_NEAR(half + rest, seconds * 60.0f, 3.0f) << "works WorkerWorkSpeed seconds";

    // No frame runs between the end of the Working state and these checks, so the job must be
    // closed and the looks reset within that same frame.
    EXPECT_FALSE(point.isDirty);
    EXPECT_EQ(point.currentDirtyCount, 0);
    EXPECT_FALSE(point.dirtyObject->activeSelf()) << "its dirt hidden";
    EXPECT_TRUE(Done(job));
    EXPECT_FALSE(point.isAssignedWorker);
    EXPECT_EQ(Tracker(worker).currentWork, nullptr);
    EXPECT_FALSE(worker.ProgressCircle->activeSelf());
    EXPECT_FALSE(AnimatorBool(worker, "Clean"));
    EXPECT_FALSE(worker.m_CleanParticle->isEmitting());
}

TEST_F(WorkerChainTest,
       AJobWithinTwoSecondsIsWalkedToDirectlyAfterTwoIdleSecondsTheWorkerSleepsAtTheNearestFreePoint)
{
    LoadChapterAsAtLaunch();
    Plane& worker = LobbyWorker();
    const auto first = QueueCleaning(SlotAt(1, "Room1"), 0);
    ASSERT_GT(FramesUntil([&] { return Done(first); }, 2 * kWalkFrames), 0);

    // One second lies inside the two idle seconds, so the next job comes while the worker still
    // stands where it finished.
    TapDriver::WaitSeconds(1.0);
    const auto second = QueueCleaning(SlotAt(1, "Room2"), 0);
    const int busyBefore = BusyWaitingPoints();
    bool slept = false;
    bool tookPoint = false;
    // Both flags are gathered after each frame, because a short sleep, or a point taken and freed
    // again, would not show at the end.
    ASSERT_GT(FramesUntil(
                  [&]
                  {
                      slept = slept || AnimatorBool(worker, kSleep);
                      tookPoint = tookPoint || BusyWaitingPoints() > busyBefore;
                      return Is(eState::Working);
                  },
                  kWalkFrames),
              0);
    EXPECT_FALSE(slept);
    EXPECT_FALSE(tookPoint) << "walked to the job from where it stood";
    ExpectStandsAt(worker, EntryOf(PointOf(SlotAt(1, "Room2"), 0)), kRoomsFloor);
    ASSERT_GT(FramesUntil([&] { return Done(second); }, kWalkFrames), 0);

    // The nearest point is held by someone else: the nearest free one is taken.
    const Vector3 from = worker.transform().position();
    // The list is copied but its entries are shared: sorting leaves the elevator's own order
    // alone, while marking an entry busy reaches the real point.
    std::vector<std::shared_ptr<ElevatorManager::WaitingPointData>> byDistance(
        Elevator().m_WaitingPointDataList.begin(), Elevator().m_WaitingPointDataList.end());
    std::ranges::stable_sort(byDistance,
                             [&](const auto& _a, const auto& _b)
                             {
                                 return Vector3::Distance(_a->m_WaitingPoint->transform().position(), from) <
                                        Vector3::Distance(_b->m_WaitingPoint->transform().position(), from);
                             });
    // Only the flag is set; nobody stands there. Index 1 must be free for the rest to hold, which
    // the check after the wait confirms.
    byDistance.at(0)->m_IsBusy = true;
    TapDriver::WaitSeconds(1.9);
    ExpectStandsAt(worker, from, kRoomsFloor);
    EXPECT_FALSE(byDistance.at(1)->m_IsBusy) << "still waiting where it finished";
    ASSERT_GT(FramesUntil([&] { return AnimatorBool(worker, kSleep); }, kWalkFrames), 0);
    EXPECT_TRUE(byDistance.at(1)->m_IsBusy);
    ExpectStandsAt(worker, byDistance.at(1)->m_WaitingPoint->transform().position(), kRoomsFloor);
    EXPECT_TRUE(worker.m_IdleParticle->isPlaying());
}

TEST_F(WorkerChainTest, ACheckInIsDoneAtTheReceptionsFirstPointAndChecksTheGuestInWithoutTouchingDirt)
{
    LoadChapterAsAtLaunch();
    Plane& worker = LobbyWorker();
    Engine::GameObject& guestObject = *Engine::GameObject::Create("Guest");
    auto& guest = *guestObject.AddComponent<Customer>();
    guest.WorkTracker = guestObject.AddComponent<CustomerWorkTracker>();
    WorkPoint& desk = PointOf(Reception(), 0);
    // A marker: a finished cleaning leaves this count at 0, so a 1 at the end shows that the
    // check-in did not go that way.
    desk.currentDirtyCount = 1;
    // Belongs to no station, so the worker can only end up at the desk by taking the reception's
    // first point instead of the job's.
    WorkPoint guestsPoint;
    Jobs().AddWork(&Reception(), &guest, &guestsPoint);
    const auto job = Jobs().workQueue.back();

    ASSERT_GT(FramesUntil([] { return Is(eState::Working); }, kWalkFrames), 0);
    EXPECT_EQ(Tracker(worker).currentWorkPoint, &desk) << "whatever point the job names";
    ExpectStandsAt(worker, EntryOf(desk), 0.0f);
    EXPECT_TRUE(AnimatorBool(worker, "Clean"));
    EXPECT_FALSE(worker.m_CleanParticle->isPlaying()) << "no cleaning look for a check-in";
    // Still false while working: the guest is checked in when the work ends, not when it starts.
    EXPECT_FALSE(guest.WorkTracker->isTakenHotel);

    ASSERT_GT(FramesUntil([&] { return Done(job); }, kWalkFrames), 0);
    EXPECT_TRUE(guest.WorkTracker->isTakenHotel);
    EXPECT_EQ(desk.currentDirtyCount, 1);
    EXPECT_FALSE(desk.isDirty);
    EXPECT_FALSE(guestsPoint.isAssignedWorker);
    EXPECT_EQ(Tracker(worker).currentWork, nullptr);
}

TEST_F(WorkerChainTest, AJobOfNoDurationShowsAndHidesTheCircleAtOnce)
{
    DB_CentralAirport::GetEntity("C1_Rooms")->SetBaseWorkerWorkSpeed(0.0f);
    LoadChapterAsAtLaunch();
    Plane& worker = LobbyWorker();
    ASSERT_EQ(WorkSeconds(SlotAt(1, "Room1")), 0.0f);
    // Polling sees only the state after a frame and would miss a show and hide within one; the
    // counter catches it.
    auto& shown = *worker.ProgressCircle->AddComponent<EnableCounter>();
    const auto job = QueueCleaning(SlotAt(1, "Room1"), 0);

    bool circleSeen = false;
    bool workingSeen = false;
    ASSERT_GT(FramesUntil(
                  [&]
                  {
                      circleSeen = circleSeen || worker.ProgressCircle->activeSelf();
                      workingSeen = workingSeen || Is(eState::Working);
                      return Done(job);
                  },
                  2 * kWalkFrames),
              0);
    EXPECT_EQ(shown.Enables, 1) << "shown once";
    EXPECT_FALSE(circleSeen) << "and hidden in the same frame";
    EXPECT_FALSE(workingSeen);
    // The exact comparison also rules out a NaN from dividing by the duration of 0.
    EXPECT_EQ(worker.ProgressSlider->fillAmount(), 0.0f);
    EXPECT_FALSE(PointOf(SlotAt(1, "Room1"), 0).isDirty);
}

TEST_F(WorkerChainTest, ABrainDisabledMidWorkLogsTheCancelAndStillCompletesTheJob)
{
    LoadChapterAsAtLaunch();
    Plane& worker = LobbyWorker();
    const auto job = QueueCleaning(SlotAt(1, "Room1"), 0);
    ASSERT_GT(FramesUntil([] { return Is(eState::Working); }, 2 * kWalkFrames), 0);
    // The first test requires this room's work to last over 1 s, so these ten frames and the two
    // after the cancel cannot fill it. A job done by then was completed by the cancel, not by its
    // timer.
    TapDriver::Wait(10);

    Brain(worker).SetEnabled(false);
    TapDriver::Wait(2);

    EXPECT_EQ(LinesWith(std::string(WorkerAction_PerformWork::kCanceled)).size(), 1u);
    EXPECT_TRUE(Done(job));
    EXPECT_FALSE(PointOf(SlotAt(1, "Room1"), 0).isDirty);
    EXPECT_EQ(Tracker(worker).currentWork, nullptr);
    EXPECT_FALSE(worker.ProgressCircle->activeSelf());
    EXPECT_FALSE(Brain(worker).IsBusy()) << "the chain ends";
}

} // namespace
