/*
 * Sends one guest through a launched chapter and checks its whole stay. The fixture opens the
 * floor and its first room in the data rows before the test loads the chapter. A condition polled
 * while the frames run then records payments, cleaning jobs and the guest's end, and the
 * assertions compare those records afterwards.
 */
#include "game/characters/GuestSceneTest.h"
#include "game/characters/WorkerSceneTest.h"

#include <DB_CentralAirport.h>

#include <optional>
#include <set>
#include <vector>

namespace
{

using Engine::Vector3;
using Guests::Customer;

// Chapter1 launched with the rooms' floor bought and only its first room open; one guest placed by hand.
class GuestCheckInTest : public WorkerSceneTest
{
protected:
    void SetUp() override
    {
        WorkerSceneTest::SetUp();
        const auto floor = DB_CentralAirport::GetEntity("C1_Rooms");
        floor->SetIsLocked(false);
        floor->SetCurrentIncrementalLevel(0);
        floor->FillAirport().front()->SetIsLocked(false);
    }
    static Db::BigInteger PriceOf(int _stage) { return FloorAt(_stage).PricePerMil().ToBigInteger(); }
};

TEST_F(GuestCheckInTest, AGuestIsCheckedInByTheLobbyWorkerVisitsDirtiesTheThirdUseAndLeaves)
{
    LoadChapterAsAtLaunch();
    Station& room = Room(1);
    // With a single active slot, all three visits must use the same point, which the cleaning
    // counts below rely on.
    ASSERT_EQ(FloorAt(1).GetActiveSlots(), std::vector<Station*>{&room});
    WorkPoint& point = PointOf(room, 0);
    point.dirtyCount = WorkPoint::kDefaultDirtyCount; // Chapter1's rooms: every second use
    Customer& guest = Guests::PlaceGuest(Guests::GuestSpawn(0), 3);
    // A total of 3 may also draw 2 visits, so the count is pinned to keep four payments expected.
    guest.WorkTracker->maxWorkCount = 3;
    // The handle turns empty once the guest is gone, so the loop can notice that without touching
    // the guest.
    const Engine::Handle<Customer> handle = &guest;
    const Plane& worker = Worker(kLobbyWorker);

    std::vector<Db::BigInteger> paid;
    Db::BigInteger cash = Cash().Amount();
    bool checkedInByWorker = false;
    std::set<const Work*> cleanings;
    std::vector<int> cleaningsAtPayment;
    std::optional<double> destroyedAt;
    std::optional<double> goneAt;
    std::optional<Vector3> destroyedWhere;
    const Engine::Connection leaving = guest.OnCustomerDestroyed.Connect(
        [&](Customer* _guest)
        {
            destroyedAt = Engine::Time::time();
            destroyedWhere = _guest->transform().position();
        });
    const int frames = FramesUntil(
        [&]
        {
            if (const auto& job = Tracker(worker).currentWork;
                job != nullptr && job->station.Get() == &Reception() && job->assignedCustomer.Get() == &guest)
                checkedInByWorker = true;
            // A job can stay queued over many frames, and the set counts it once. The scan comes
            // before the cash check so that a cleaning queued in the same frame as a payment is
            // counted with it.
            for (const auto& job : Jobs().workQueue)
                if (job->station.Get() == &room)
                    cleanings.insert(job.get());
            if (Cash().Amount() != cash)
            {
                // Payments are found as differences from the last seen amount, so the check-in
                // gives the first entry and the visits the next three.
                paid.push_back(Cash().Amount() - cash);
                cleaningsAtPayment.push_back(static_cast<int>(cleanings.size()));
                cash = Cash().Amount();
            }
            if (!handle && !goneAt)
                goneAt = Engine::Time::time();
            return goneAt.has_value();
        },
        120 * kFramesPerSecond);
    ASSERT_GT(frames, 0) << "the guest left";

    EXPECT_TRUE(checkedInByWorker) << "the lobby's worker took its check-in";
    EXPECT_EQ(paid, (std::vector<Db::BigInteger>{PriceOf(0), PriceOf(1), PriceOf(1), PriceOf(1)}))
        << "the lobby's price at the check-in, the rooms' floor's after each of its three visits";
    EXPECT_EQ(cleaningsAtPayment, (std::vector<int>{0, 0, 0, 1})) << "the third use of the point";
    EXPECT_EQ(cleanings.size(), 1u);
    ASSERT_TRUE(destroyedAt.has_value());
    // The destroyed signal comes first; the handle empties 0.3 seconds later.
    EXPECT_NEAR(*goneAt - *destroyedAt, 0.3, 1e-6);
    const Vector3 elevator = Elevator().m_ElevatorDataList[1].m_ElevatorPoint->transform().position();
    EXPECT_NEAR(Vector3::Distance(*destroyedWhere, elevator), 0.0f, 0.06f) << "its floor's elevator point";

    // The worker cleans up after it.
    ASSERT_GT(FramesUntil([&] { return Jobs().workQueue.empty(); }, 30 * kFramesPerSecond), 0);
    EXPECT_FALSE(point.isDirty);
}

} // namespace
