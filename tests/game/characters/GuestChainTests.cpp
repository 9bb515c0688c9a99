/*
 * Runs guests through their stay and judges it by cash, status texts, places in line and the state
 * of work points. GuestChainTest samples the followed guest after each frame into a Journal, from
 * which payments and times are read. The tests play the worker: CheckIn sets the guest's flag, and
 * the guest reacts at its next look. Some tests let the whole chain run, while others fill a
 * guest's tracker by hand and start a single action. A guest is destroyed after leaving, so later
 * checks rely on handles and recorded values.
 */
#include "game/characters/GuestSceneTest.h"

#include "core/utilities/BigIntegerExtensions.h"
#include "game/floors/Station_Rooms.h"
#include "game/ui/gameplay/PricePerMilInfoUI.h"
#include "support/CaseName.h"

#include <DB_CentralAirport.h>
#include <DB_StatsPlayer.h>
#include <engine/Task.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Engine::Vector3;
using QF::Game::Components::Characters::MakeTokenSource;

// What a guest did, frame by frame: its payments and its status texts, with the game time they happened.
struct Journal
{
    // What holds either "paid" or the status text the guest changed to; Amount stays 0 for texts.
    struct Entry
    {
        double Time;
        std::string What;
        Db::BigInteger Amount = 0;
    };

    std::vector<Entry> Entries;
    // The values of the last sample. An entry is made only when a new value differs, so a text
    // that stays for many frames gives one entry.
    Db::BigInteger LastCash = 0;
    std::string LastText;

    std::vector<Db::BigInteger> Payments() const
    {
        std::vector<Db::BigInteger> paid;
        for (const Entry& entry : Entries)
            if (entry.What == "paid")
                paid.push_back(entry.Amount);
        return paid;
    }
    // Gives the time of each change to exactly this text, oldest first, so two uses of a room give
    // two times.
    std::vector<double> TimesOf(const std::string& _what) const
    {
        std::vector<double> times;
        for (const Entry& entry : Entries)
            if (entry.What == _what)
                times.push_back(entry.Time);
        return times;
    }
};

class GuestChainTest : public GuestSceneTest
{
protected:
    // Records the guest's payments and texts after every frame while it exists.
    void Follow(const Customer& _guest)
    {
        m_Followed = &_guest;
        // Starts from the cash already there, so that it does not count as a payment.
        m_Journal.LastCash = Cash().Amount();
    }
    // Turns changes since the last sample into entries. A change of cash is taken as the guest's
    // payment, so nothing else may move the cash while a guest is followed, and two payments
    // within one frame would become one entry.
    void Sample()
    {
        const Customer* guest = m_Followed.Get();
        if (guest == nullptr)
            return;
        const double now = Engine::Time::time();
        // Cash is looked at before the text, so the payment comes first in the journal when both
        // change in the same frame.
        if (const Db::BigInteger cash = Cash().Amount(); cash != m_Journal.LastCash)
        {
            m_Journal.Entries.push_back({now, "paid", cash - m_Journal.LastCash});
            m_Journal.LastCash = cash;
        }
        if (const std::string text = InfoOf(*guest); text != m_Journal.LastText)
        {
            m_Journal.Entries.push_back({now, text});
            m_Journal.LastText = text;
        }
    }
    // Samples before asking _done, so a condition on the journal sees the current frame. A _done
    // that stays false simply lets _maxSeconds pass.
    bool Run(const std::function<bool()>& _done, float _maxSeconds = 90.0f)
    {
        return RunUntil(
            [&]
            {
                Sample();
                return _done();
            },
            _maxSeconds);
    }
    // The worker's check-in of the guest at the head of the line.
    static void CheckIn(const Customer& _guest) { Tracker(_guest).isTakenHotel = true; }

    static Db::BigInteger PriceOf(int _stage) { return FloorAt(_stage).PricePerMil().ToBigInteger(); }
    static float VisitSecondsOf(int _stage) { return FloorAt(_stage).CustomerWorkSpeed(); }

    Engine::Handle<Customer> m_Followed;
    Journal m_Journal;
};

// The whole stay of one guest: the check-in at the lobby's price, two visits at the rooms' price,
// then its removal.
TEST_F(GuestChainTest, AGuestWithTwoVisitsIsCheckedInPaysThreeTimesAndLeavesByItsFloorsElevator)
{
    BuyRooms();
    Customer& guest = PlaceGuest(GuestSpawn(0), 2);
    // Outlives the guest. It turns empty on removal, after which the reference must not be used.
    const Engine::Handle<Customer> handle = &guest;
    Follow(guest);
    EXPECT_EQ(InfoOf(guest), "Waiting Reception") << "the chain runs to its first wait inside Initialize";
    EXPECT_EQ(Tracker(guest).currentStation.Get(), &Reception());
    EXPECT_EQ(Reception().GetCustomerQueueIndex(&guest), 0);

    // At the head of the line it asks for its check-in, with its own placeholder point.
    ASSERT_TRUE(Run([&] { return AtHeadOfReception(guest); }, 20));
    ASSERT_EQ(Work().workQueue.size(), 1u);
    EXPECT_EQ(Work().workQueue[0]->station.Get(), &Reception());
    EXPECT_EQ(Work().workQueue[0]->assignedCustomer.Get(), &guest);
    EXPECT_TRUE(Tracker(guest).IsPlaceholder(Work().workQueue[0]->workPoint));
    const Vector3 head = Reception().queuePoints[0]->transform().position();
    EXPECT_NEAR(Vector3::Distance(guest.transform().position(), head), 0.0f, 0.06f);
    // One second covers three of the guest's 300 ms looks, so a payment made without the flag
    // would show.
    Run([] { return false; }, 1.0f);
    EXPECT_TRUE(m_Journal.Payments().empty()) << "nothing before the check-in";

    const double checkedIn = Engine::Time::time();
    CheckIn(guest);
    // The 1 s only limits a failing run; the 300 ms are checked on the game time right after.
    ASSERT_TRUE(Run([&] { return !m_Journal.Payments().empty(); }, 1.0f));
    EXPECT_LE(Engine::Time::time() - checkedIn, 0.3 + 1e-6) << "seen at the next 300 ms look";
    EXPECT_FALSE(Reception().IsInQueue(&guest)) << "it leaves the line once it paid";
    EXPECT_EQ(guest.m_PricePerMilInfoUI->m_PricePerMilText->text(),
              QF::Core::Utilities::BigIntegerExtensions::GetPrettyValue(PriceOf(0)))
        << "its own label shows what it paid";

    // The room pass takes the rooms' floor's open room; after it, the floor still qualifies through its
    // locked cafés and its one free station is that room again.
    ASSERT_TRUE(Run([&] { return InfoOf(guest) == "Exit Hotel"; }));
    Station& room = Slot(1, "Room1");
    // Read now, while the guest is on its way out and its tracker still exists.
    ASSERT_EQ(Tracker(guest).visitedStations.size(), 2u);
    EXPECT_EQ(Tracker(guest).visitedStations[0].Get(), &room);
    EXPECT_EQ(Tracker(guest).visitedStations[1].Get(), &room);
    EXPECT_EQ(Tracker(guest).completedWorkCount, 2);
    EXPECT_FALSE(PointOf(room).isBusy) << "released after the use";
    ASSERT_TRUE(Run([&] { return !handle; }));
    // The guest is gone by now, so the payments come from the journal.
    const std::vector<Db::BigInteger> paid = m_Journal.Payments();
    ASSERT_EQ(paid.size(), 3u) << "the check-in and two visits";
    EXPECT_EQ(paid[0], PriceOf(0)) << "the lobby's price";
    EXPECT_EQ(paid[1], PriceOf(1));
    EXPECT_EQ(paid[2], PriceOf(1));
}

// Measures two spans of game time: from the start of each use to its payment, and from the leaving
// event to the guest's removal.
TEST_F(GuestChainTest, EachVisitWaitsAsItsTableSaysAndTheGuestIsGone300MsAfterItLeft)
{
    BuyRooms();
    Customer& guest = PlaceGuest(GuestSpawn(0), 2);
    const Engine::Handle<Customer> handle = &guest;
    std::optional<double> destroyedAt;
    std::optional<Vector3> destroyedWhere;
    // The guest still exists when the event is raised, so its position has to be taken here; 300
    // ms later there is nothing left to ask.
    const Engine::Connection left = guest.OnCustomerDestroyed.Connect(
        [&](Customer* _leaving)
        {
            EXPECT_EQ(_leaving, &guest);
            EXPECT_FALSE(destroyedAt.has_value()) << "raised once";
            destroyedAt = Engine::Time::time();
            destroyedWhere = _leaving->transform().position();
        });
    Follow(guest);
    ASSERT_TRUE(Run([&] { return AtHeadOfReception(guest); }, 20));
    CheckIn(guest);
    std::optional<double> goneAt;
    ASSERT_TRUE(Run(
        [&]
        {
            // Keeps the first frame in which the handle is empty.
            if (!handle && !goneAt)
                goneAt = Engine::Time::time();
            return goneAt.has_value();
        }));

    // From the start of a use to its payment: the use, then the station's 300 ms and 300 ms more; the
    // circle's first frame counts twice.
    const std::vector<double> working = m_Journal.TimesOf("Doing Work");
    const std::vector<double> paid = m_Journal.TimesOf("paid");
    ASSERT_EQ(working.size(), 2u);
    ASSERT_EQ(paid.size(), 3u);
    const double use = VisitSecondsOf(1) + 0.6;
    // The first payment is the check-in, so use i is paid by entry i + 1. One frame is taken off
    // for the one that counts twice.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(paid[i + 1] - working[i], use - kFrame, 1e-6) << "visit " << i;
    ASSERT_TRUE(destroyedAt.has_value());
    EXPECT_NEAR(*goneAt - *destroyedAt, 0.3, 1e-6);
    const Vector3 elevator = Elevator().m_ElevatorDataList[1].m_ElevatorPoint->transform().position();
    EXPECT_NEAR(destroyedWhere->x, elevator.x, 0.06f);
    EXPECT_NEAR(destroyedWhere->z, elevator.z, 0.06f);
    EXPECT_FLOAT_EQ(destroyedWhere->y, elevator.y) << "its own floor's elevator point";
}

// One guest uses the same room three times, and the number of the room's jobs is noted at each
// payment: none after the first two uses, one after the third.
TEST_F(GuestChainTest, EveryThirdUseOfAPointLeavesItDirtyAndQueuesOneCleaning)
{
    BuyRooms();
    Customer& guest = PlaceGuest(GuestSpawn(0), 3);
    Tracker(guest).maxWorkCount = 3;
    Station& room = Slot(1, "Room1");
    // Chapter1's rooms get dirty every second use; the default is every third.
    PointOf(room).dirtyCount = StationWorkLogic::StationWorkPoint::kDefaultDirtyCount;
    ASSERT_TRUE(Run([&] { return AtHeadOfReception(guest); }, 20));
    CheckIn(guest);
    // Each payment after a use comes with the release of the point in the same step.
    std::vector<int> jobsAfterUse;
    // Compared here instead of through the journal, because the job count has to be read in the
    // same frame as the payment.
    Db::BigInteger cash = Cash().Amount();
    ASSERT_TRUE(Run(
        [&]
        {
            // The check-in changes the cash as well, but no use is complete by then, so it is left
            // out.
            if (Cash().Amount() != cash && Tracker(guest).completedWorkCount > 0)
                jobsAfterUse.push_back(JobsAt(room));
            cash = Cash().Amount();
            return InfoOf(guest) == "Exit Hotel";
        },
        120));
    EXPECT_EQ(jobsAfterUse, (std::vector<int>{0, 0, 1}));
    // CheckIn sets only a flag and takes no job from the queue, so the check-in is still at index
    // 0 and the cleaning follows at 1.
    ASSERT_EQ(Work().workQueue.size(), 2u) << "the check-in and the cleaning";
    const WorkManager::Work& cleaning = *Work().workQueue[1];
    EXPECT_EQ(cleaning.workPoint, &PointOf(room));
    EXPECT_EQ(cleaning.assignedCustomer.Get(), &guest);
    EXPECT_TRUE(PointOf(room).isDirty);
    EXPECT_TRUE(PointOf(room).dirtyObject->activeSelf()) << "the room shows its dirt";
}

// The guest could make three visits, yet it goes from the check-in straight to the exit. Following
// it until its removal shows that leaving costs nothing more.
TEST_F(GuestChainTest, AGuestWithNoFloorToVisitLeavesAfterTheCheckInWithoutAnotherPayment)
{
    // The rooms' floor stays locked: no floor qualifies.
    Customer& guest = PlaceGuest(GuestSpawn(0), 3);
    const Engine::Handle<Customer> handle = &guest;
    Follow(guest);
    ASSERT_TRUE(Run([&] { return AtHeadOfReception(guest); }, 20));
    CheckIn(guest);
    ASSERT_TRUE(Run([&] { return !handle; }));
    EXPECT_EQ(m_Journal.Payments(), std::vector<Db::BigInteger>{PriceOf(0)});
}

// Four guests take places 0 to 3. Places 2 and 3 turn angry; when the head leaves, the third guest
// comes to place 1 and calms down, while the fourth comes to place 2 and stays angry.
TEST_F(GuestChainTest, OnlyTheThirdAndLaterOfTheReceptionLineAreAngryUntilTheyMoveUp)
{
    std::vector<Customer*> guests;
    for (int i = 0; i < 4; ++i)
    {
        guests.push_back(&PlaceGuest(GuestSpawn(i % 3)));
        // The guests come a frame apart, so they join in the order of the list; the fourth shares
        // its spawn with the first.
        RunFrame();
    }
    // Positions 0 and 1 are never angry, whatever the frame.
    const auto patientFrontRow = [&]
    {
        for (Customer* guest : guests)
        {
            // The place is asked only of a guest in line, and IsAngry only of one at place 0 or 1.
            // A guest that has left is passed over this way.
            const bool front = Reception().IsInQueue(guest) && Reception().GetCustomerQueueIndex(guest) <= 1;
            EXPECT_FALSE(front && IsAngry(*guest)) << guest->gameObject().name;
        }
    };
    ASSERT_TRUE(RunUntil(
        [&]
        {
            patientFrontRow();
            return AtHeadOfReception(*guests[0]) && IsAngry(*guests[2]) && IsAngry(*guests[3]);
        },
        30));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Reception().GetCustomerQueueIndex(guests[static_cast<std::size_t>(i)]), i);

    // The head is checked in and leaves: the third moves up to second and calms down at its next look.
    CheckIn(*guests[0]);
    ASSERT_TRUE(RunUntil([&] { return !Reception().IsInQueue(guests[0]); }, 1));
    EXPECT_EQ(Reception().GetCustomerQueueIndex(guests[2]), 1);
    // Its next look comes after 300 ms and the walk to its new place.
    ASSERT_TRUE(RunUntil([&] { return !IsAngry(*guests[2]); }, 1.0f));
    EXPECT_TRUE(IsAngry(*guests[3])) << "third now";
    // Nobody else is checked in during these 5 s, so the line does not move and the last guest
    // keeps both its place and its anger.
    RunUntil(
        [&]
        {
            patientFrontRow();
            return false;
        },
        5);
    EXPECT_TRUE(IsAngry(*guests[3]));
}

// On a floor the rule differs from the reception's: the head gets angry, and only while no station
// is free. The test forces this by marking the one open room busy, then frees it.
TEST_F(GuestChainTest, OnlyTheHeadOfAFloorLineIsAngryAndOnlyWhileNoStationThereIsFree)
{
    BuyRooms();
    Station& room = Slot(1, "Room1");
    PointOf(room).isBusy = true; // a guest of the test holds it
    Customer& first = PlaceGuest(GuestSpawn(0));
    RunFrame();
    Customer& second = PlaceGuest(GuestSpawn(1));
    FloorQueueController& line = *FloorAt(1).m_FloorQueueController;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // Both guests have to pass the reception first, so each is checked in when it reaches
            // the head. isTakenHotel limits that to once per guest.
            for (Customer* guest : {&first, &second})
                if (AtHeadOfReception(*guest) && !Tracker(*guest).isTakenHotel)
                    CheckIn(*guest);
            return line.IsInQueue(&first) && line.IsInQueue(&second) && IsAngry(first);
        },
        40));
    // The second guest waits for the same taken room, so only its place in line explains why it
    // stays calm.
    RunUntil(
        [&]
        {
            EXPECT_FALSE(IsAngry(second)) << "behind the head";
            return false;
        },
        3);
    EXPECT_TRUE(IsAngry(first));
    EXPECT_TRUE(line.IsCustomerFirst(&first));

    // The room is free again: the head takes it and calms down; the second is now the head, with no free
    // station.
    PointOf(room).isBusy = false;
    // The head looks again every 300 ms, so one such span plus a frame is the longest it may stay
    // angry.
    ASSERT_TRUE(RunUntil([&] { return !IsAngry(first); }, 0.3f + kFrame));
    EXPECT_TRUE(RunUntil([&] { return !line.IsInQueue(&first); }, 1));
    // The room is claimed for the first guest and so is not free for the second, which turns angry
    // as the new head.
    EXPECT_TRUE(PointOf(room).isAssignedCustomer);
    EXPECT_TRUE(RunUntil([&] { return IsAngry(second); }, 1.0f)) << "after 300 ms and its walk up";
    EXPECT_TRUE(line.IsCustomerFirst(&second));
}

// Both guests start GoToStation before a frame has run, for a station with one point. The first
// claims it; the second's task has to stay open, without an exception, until the point is
// released.
TEST_F(GuestChainTest, TwoGuestsRacingForOnePointNeverShareIt)
{
    BuyRooms();
    Station& room = Slot(1, "Room1");
    StationWorkLogic::StationWorkPoint& point = PointOf(room);
    std::vector<Customer*> guests;
    std::vector<Engine::Task<void>> walks;
    const Vector3 near = room.transform().position() + Vector3{0.5f, 0.0f, -1.5f};
    for (int i = 0; i < 2; ++i)
    {
        // Places the guests beside the room and fills in their floor and station by hand, so
        // GoToStation runs without the reception before it.
        Customer& guest = NewGuest(near + Vector3{0.3f * static_cast<float>(i), 0.0f, 0.0f});
        guest.AIBrain->Initialize();
        Tracker(guest).owner = &guest;
        Tracker(guest).currentFloor = &FloorAt(1);
        Tracker(guest).currentStation = &room;
        guests.push_back(&guest);
    }
    // Both find the room's point free in the same frame.
    for (Customer* guest : guests)
        walks.push_back(guest->AIBrain->GetAIAction<MoveNextAction>()->GoToStation(&room, MakeTokenSource()));
    // Counts the guests whose tracker names the point. The point's own flags could not show
    // sharing, as they look the same with one holder or two.
    const auto holders = [&]
    {
        int count = 0;
        for (Customer* guest : guests)
            count += Tracker(*guest).currentWorkPoint == &point ? 1 : 0;
        return count;
    };
    // Checked in each frame and not only at the end, since a shared claim might last just a
    // moment.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            EXPECT_LE(holders(), 1);
            return walks[0].IsDone();
        },
        20));
    EXPECT_FALSE(walks[0].Exception());
    EXPECT_FALSE(walks[1].IsDone()) << "the second waits for a free point";
    EXPECT_EQ(holders(), 1);
    EXPECT_TRUE(point.isBusy && point.isAssignedCustomer);

    // The first is done with it (as its use releases it): the second claims it.
    point.isBusy = false;
    point.isAssignedCustomer = false;
    // A release has two sides: the flags on the point and the guest's own pointer to it.
    Tracker(*guests[0]).currentWorkPoint = nullptr;
    ASSERT_TRUE(RunUntil([&] { return walks[1].IsDone(); }, 20));
    EXPECT_FALSE(walks[1].Exception());
    EXPECT_EQ(Tracker(*guests[1]).currentWorkPoint, &point);
}

// With no elevator point for y 20 there is nowhere to walk to, so the leaving event comes inside
// AssignJob, before a frame has run. The removal still waits its 300 ms.
TEST_F(GuestChainTest, AGuestOnNoFloorsHeightIsRemovedWhereItStandsAndCountedOut)
{
    Customer& guest = NewGuest({2.0f, 20.0f, 1.0f});
    const Engine::Handle<Customer> handle = &guest;
    int left = 0;
    const Engine::Connection leaving = guest.OnCustomerDestroyed.Connect([&left](Customer*) { ++left; });
    guest.AIBrain->Initialize();
    guest.AIBrain->ActivateBrain();
    guest.AIBrain->AssignJob(guest.AIBrain->GetAIAction<Exit>());
    EXPECT_EQ(left, 1) << "no walk: raised at once";
    EXPECT_TRUE(Logged("No elevator point found for valueY: 20"));
    // Stops one frame short of the pause: the guest must still be there and unmoved, and the next
    // frame removes it. The handle is asserted first because the position is read through the
    // guest.
    for (int i = 0; i < kPauseFrames - 1; ++i)
        RunFrame();
    ASSERT_TRUE(handle);
    EXPECT_EQ(guest.transform().position(), (Vector3{2.0f, 20.0f, 1.0f}));
    RunFrame();
    EXPECT_FALSE(handle) << "removed 300 ms later";
    EXPECT_EQ(left, 1);
}

struct SeatCase
{
    const char* Name;
    const char* Slot;
    float Height;
};

using TestSupport::PrintTo;

class SeatTest : public GuestChainTest, public ::testing::WithParamInterface<SeatCase>
{
};

// Runs the two seat moves alone: DOCustomerActionStart raises the body and
// DOCustomerActionComplete lowers it. The guest is created at the station's entry point with its
// tracker filled in, so no walk comes first.
TEST_P(SeatTest, TheBodyRisesToTheSeatOverHalfASecondAndComesBackDownBeforeThePayment)
{
    // The dining floor, open with the station under test.
    FloorAt(2).BoundRow()->SetIsLocked(false);
    Station& station = Slot(2, GetParam().Slot);
    station.BoundRow()->SetIsLocked(false);
    Customer& guest = NewGuest(PointOf(station)
                                   .GetEntryPointData("CustomerEntryPoint")
                                   ->entryPointTransform->transform()
                                   .position());
    guest.AIBrain->Initialize();
    CustomerWorkTracker& visit = Tracker(guest);
    visit.owner = &guest;
    visit.currentFloor = &FloorAt(2);
    visit.currentStation = &station;
    visit.currentWorkPoint = &PointOf(station);
    // The rise is read from the container's local y, which starts at 0, and not from the guest's
    // own position.
    Engine::GameObject& body = *guest.container;

    const Engine::Task<void> arrival =
        guest.AIBrain->GetAIAction<MoveNextAction>()->DOCustomerActionStart(MakeTokenSource());
    for (int i = 0; i < kPauseFrames - 1; ++i)
        RunFrame();
    EXPECT_FLOAT_EQ(body.transform().localPosition.y, 0.0f) << "the station's 300 ms first";
    // Its first step is in the frame the pause ends: 15 steps are a quarter of a second.
    for (int i = 0; i < 15; ++i)
        RunFrame();
    // 15 of 30 even steps: 0.125 for the restaurant's 0.25 and 0.3 for the bar's 0.6.
    EXPECT_NEAR(body.transform().localPosition.y, GetParam().Height / 2.0f, 1e-4f) << "half way at 0.25 s";
    ASSERT_TRUE(RunUntil([&] { return arrival.IsDone(); }, 1));
    EXPECT_FLOAT_EQ(body.transform().localPosition.y, GetParam().Height);

    const Engine::Task<void> departure =
        guest.AIBrain->GetAIAction<DoWork>()->DOCustomerActionComplete(MakeTokenSource());
    ASSERT_TRUE(RunUntil([&] { return departure.IsDone(); }, 1.2f));
    EXPECT_FLOAT_EQ(body.transform().localPosition.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatTest,
                         ::testing::Values(SeatCase{"Restaurant", "Restaurant1", 0.25f},
                                           SeatCase{"Bar", "Bar1", 0.6f}),
                         TestSupport::CaseName());

// Each tap reaches the callback, but the second must not multiply again: the speed stays at 3
// times the walking speed instead of 9.
TEST_F(GuestChainTest, ATapSpeedsAWalkingGuestUpThreeTimesOnce)
{
    Customer& guest = PlaceGuest(GuestSpawn(0));
    const float walking = DB_StatsPlayer::E_Default()->CustomerWalkSpeed();
    EXPECT_FLOAT_EQ(guest.CharacterMovement->Speed, walking);
    int taps = 0;
    guest.SetOnInteracted([&taps] { ++taps; });
    guest.Interact();
    EXPECT_FLOAT_EQ(guest.CharacterMovement->Speed, 3.0f * walking);
    guest.Interact();
    EXPECT_EQ(taps, 2);
    EXPECT_FLOAT_EQ(guest.CharacterMovement->Speed, 3.0f * walking) << "a running speed-up is kept";
    // Long enough for the speed-up to run out, after which the speed from the table is back.
    RunUntil([] { return false; }, 7.1f);
    EXPECT_FLOAT_EQ(guest.CharacterMovement->Speed, walking);
}

} // namespace
