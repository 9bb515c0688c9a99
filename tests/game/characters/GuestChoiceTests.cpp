/*
 * Checks how a guest picks its next floor and station, how many visits it draws and what it tips.
 * The tests mostly skip the simulation: they set locks, busy or dirty points and full lines by
 * hand, call the guest's tracker directly, then read the returned pointer and the guest's info
 * text. The choice has two stages, a room pass while no room was visited and a station pass
 * afterwards, and the list of visited stations decides between them.
 */
#include "game/characters/GuestSceneTest.h"

#include "game/floors/Tip.h"
#include "support/CaseName.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_StatsPlayer.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Tip;

// Holds one guest whose tracker is called directly, plus helpers that bring floors into a wanted
// state.
class GuestChoiceTest : public GuestSceneTest
{
protected:
    void SetUp() override
    {
        GuestSceneTest::SetUp();
        m_Guest = &NewGuest({0.0f, 0.0f, 1.0f});
        // The owner is linked by hand before any choice is asked for, since the tests read the
        // outcome from this guest's text.
        Tracker(*m_Guest).owner = m_Guest;
    }
    CustomerWorkTracker& Visit() const { return Tracker(*m_Guest); }
    // Opens the floor of `_stage` and the named slots of it, as bought.
    static void Open(int _stage, const std::vector<std::string>& _slots)
    {
        // The floor's lock and the slots' locks are separate rows, so both must be opened before a
        // room counts as available. Slots left out of the list keep their state.
        FloorAt(_stage).BoundRow()->SetIsLocked(false);
        for (const std::string& name : _slots)
            Slot(_stage, name).BoundRow()->SetIsLocked(false);
    }
    // Fills the floor's line with stand-in guests.
    static void FillQueue(int _stage)
    {
        // Filling until the queue reports full keeps the helper independent of the line's
        // capacity, and a line that is already full is left alone.
        FloorQueueController& queue = *FloorAt(_stage).m_FloorQueueController;
        while (!queue.IsQueueFull())
            queue.JoinQueue(Engine::GameObject::Create("Waiting")->AddComponent<Character>());
    }
    static std::vector<Tip*> PilesAt(const Station& _station)
    {
        // Tips are found as children of the station's tip point, so an empty result means that
        // nothing was tipped there.
        return _station.TipPoint->GetComponentsInChildren<Tip>();
    }

    Customer* m_Guest = nullptr;
};

// The room pass over the rooms' floor (stage 1) and the dining floor (stage 2), both open with their first
// room.
enum class eArrange
{
    Nothing,
    FirstRoomTaken,
    FirstRoomDirty,
    FirstRoomLocked,
    FirstLineFull,
    BothLinesFull,
};

// One arrangement with the floor and the info text it must lead to.
struct RoomPassCase
{
    const char* Name;
    eArrange Arrange;
    int ExpectedStage; // -1: no floor
    const char* Text;
};

using TestSupport::PrintTo;

class RoomPassTest : public GuestChoiceTest, public ::testing::WithParamInterface<RoomPassCase>
{
protected:
    // Runs after both floors were opened, so each case takes away just one thing from a state in
    // which stage 1 would win.
    static void Arrange(eArrange _arrange)
    {
        switch (_arrange)
        {
        case eArrange::Nothing:
            return;
        case eArrange::FirstRoomTaken:
            PointOf(Slot(1, "Room1")).isBusy = true;
            return;
        case eArrange::FirstRoomDirty:
            PointOf(Slot(1, "Room1")).isDirty = true;
            return;
        case eArrange::FirstRoomLocked:
            // Takes back the unlocking of this room only; the floor itself stays open.
            Slot(1, "Room1").BoundRow()->SetIsLocked(true);
            return;
        case eArrange::FirstLineFull:
            FillQueue(1);
            return;
        case eArrange::BothLinesFull:
            FillQueue(1);
            FillQueue(2);
            return;
        }
    }
};

TEST_P(RoomPassTest, TakesTheLowestFloorWithAFreeOpenRoomAndRoomInItsLine)
{
    Open(1, {"Room1"});
    Open(2, {"Room1"});
    Arrange(GetParam().Arrange);
    // The choice also sets the guest's text, so it has to run before the text is compared. With
    // the first room taken, for example, stage 1 has no free room left and stage 2 is returned
    // with "ROOM SELECTED".
    CentralAirport* chosen = Visit().GetAvailableFloor();
    // A negative stage stands for no floor and must not reach FloorAt.
    if (GetParam().ExpectedStage < 0)
        EXPECT_EQ(chosen, nullptr);
    else
        EXPECT_EQ(chosen, &FloorAt(GetParam().ExpectedStage));
    EXPECT_EQ(InfoOf(*m_Guest), GetParam().Text);
}

// Both lines full: the station pass passes them too, and the room pass's text stays.
INSTANTIATE_TEST_SUITE_P(Chapter1, RoomPassTest,
                         ::testing::Values(RoomPassCase{.Name = "BothFree",
                                                        .Arrange = eArrange::Nothing,
                                                        .ExpectedStage = 1,
                                                        .Text = "ROOM SELECTED"},
                                           RoomPassCase{.Name = "FirstRoomTaken",
                                                        .Arrange = eArrange::FirstRoomTaken,
                                                        .ExpectedStage = 2,
                                                        .Text = "ROOM SELECTED"},
                                           RoomPassCase{.Name = "FirstRoomDirty",
                                                        .Arrange = eArrange::FirstRoomDirty,
                                                        .ExpectedStage = 2,
                                                        .Text = "ROOM SELECTED"},
                                           RoomPassCase{.Name = "FirstRoomLocked",
                                                        .Arrange = eArrange::FirstRoomLocked,
                                                        .ExpectedStage = 2,
                                                        .Text = "ROOM SELECTED"},
                                           RoomPassCase{.Name = "FirstLineFull",
                                                        .Arrange = eArrange::FirstLineFull,
                                                        .ExpectedStage = 2,
                                                        .Text = "ROOM SELECTED"},
                                           RoomPassCase{.Name = "BothLinesFull",
                                                        .Arrange = eArrange::BothLinesFull,
                                                        .ExpectedStage = -1,
                                                        .Text = "QUEUE FULL"}),
                         TestSupport::CaseName());

TEST_F(GuestChoiceTest, AfterARoomTheStationPassQualifiesAFloorThroughALockedOrBusyStation)
{
    // Only the rooms' floor is open, with its first room; its cafés stay locked.
    Open(1, {"Room1"});
    Station& room = Slot(1, "Room1");
    // One visited room is enough to end the room pass, so the next choice goes by the station
    // pass.
    Visit().visitedStations.emplace_back(&room);
    // Copied before the choice, because the call reorders the floor's own list.
    const std::vector<Engine::Handle<Station>> before = FloorAt(1).airports;

    EXPECT_EQ(Visit().GetAvailableFloor(), &FloorAt(1)) << "a locked café qualifies the floor";
    EXPECT_EQ(InfoOf(*m_Guest), "STATION SELECTED");
    // Multisets ignore order but keep duplicates, so they match only if the shuffle neither lost
    // nor doubled an entry.
    std::multiset<const Station*> was;
    std::multiset<const Station*> now;
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        was.insert(before[i].Get());
        now.insert(FloorAt(1).airports[i].Get());
    }
    EXPECT_EQ(was, now) << "the floor's own list is shuffled in place";
    // Any free open station is then taken: the visited room again.
    EXPECT_EQ(Visit().GetAvailableStation(FloorAt(1)), &room);

    // The floor choice and the station choice can disagree: with its only open room busy, the
    // floor is still returned but yields no station. Code that uses both has to handle that null.
    PointOf(room).isBusy = true;
    EXPECT_EQ(Visit().GetAvailableFloor(), &FloorAt(1)) << "busy stations still qualify it";
    EXPECT_EQ(Visit().GetAvailableStation(FloorAt(1)), nullptr);

    // Once every type of the floor was visited, nothing is left.
    for (const auto& slot : FloorAt(1).airports)
        Visit().visitedStations.push_back(slot);
    EXPECT_EQ(Visit().GetAvailableFloor(), nullptr);
}

TEST_F(GuestChoiceTest, AFullLineIsPassedInTheStationPassToo)
{
    Open(1, {"Room1"});
    // Apart from the full line, this is the setup in which the station pass accepts the floor, so
    // the line alone causes the null.
    Visit().visitedStations.emplace_back(&Slot(1, "Room1"));
    FillQueue(1);
    EXPECT_EQ(Visit().GetAvailableFloor(), nullptr);
}

TEST_F(GuestChoiceTest, ShufflingNoneOrOneEntryChangesNothing)
{
    // The seed does not matter, as no order can change with fewer than two entries.
    Engine::RandomGenerator source(7);
    std::vector<int> none;
    CustomerWorkTracker::Shuffle(none, source);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{5};
    CustomerWorkTracker::Shuffle(one, source);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(GuestChoiceTest, TheVisitCountIsDrawnFromTwoToTheTotal)
{
    std::set<int> drawn;
    // With a total of 2 the range holds a single value, so every draw must be 2.
    for (int i = 0; i < 20; ++i)
        drawn.insert(Tracker(PlaceGuest(GuestSpawn(0), 2)).maxWorkCount);
    EXPECT_EQ(drawn, std::set<int>{2});
    // Without clearing, the 2s from the first loop would hide a second loop that never draws 2.
    drawn.clear();
    for (int i = 0; i < 20; ++i)
        drawn.insert(Tracker(PlaceGuest(GuestSpawn(0), 3)).maxWorkCount);
    // If both values are equally likely, 20 draws miss one of them about once in 500,000 runs.
    EXPECT_EQ(drawn, (std::set<int>{2, 3}));
}

struct TipCase
{
    const char* Name;
    int TipChance;
    int Piles;
};

class TipTest : public GuestChoiceTest, public ::testing::WithParamInterface<TipCase>
{
};

TEST_P(TipTest, AVisitTipsByTheChanceAtLeastOneIntoTheStationsOnePile)
{
    DB_StatsBase::E_Default()->SetTipChance(GetParam().TipChance);
    BuyRooms();
    Station& room = Slot(1, "Room1");
    // TakeWorkCash is called without a real visit, so the station that receives the tip is set by
    // hand.
    Visit().currentStation = &room;
    // No guest is counted yet: the income estimate is 0.
    ASSERT_EQ(DB_StatsPlayer::E_Default()->OfflineEarningRewardPerMinute().ToBigInteger(), 0);
    // Read after the rooms are bought, so that only the two payments can change it.
    const Db::BigInteger cash = Cash().Amount();
    const Db::BigInteger price = FloorAt(1).PricePerMil().ToBigInteger();
    ASSERT_GT(price, 0);

    // Two payments show that the second tip joins the existing pile: with an estimate of 0 each
    // tip is the minimum of 1, giving one pile of 2.
    m_Guest->TakeWorkCash();
    m_Guest->TakeWorkCash();
    EXPECT_EQ(Cash().Amount(), cash + price + price) << "tips are not paid out";
    const std::vector<Tip*> piles = PilesAt(room);
    ASSERT_EQ(static_cast<int>(piles.size()), GetParam().Piles);
    if (!piles.empty())
    {
        EXPECT_EQ(piles.front()->amount, 2) << "1 each, added to the one pile";
    }
}

// The chances 0 and 100 are the two ends, which keeps the outcome independent of the random draw.
INSTANTIATE_TEST_SUITE_P(Chances, TipTest,
                         ::testing::Values(TipCase{"Never", 0, 0}, TipCase{"Always", 100, 1}),
                         TestSupport::CaseName());

} // namespace
