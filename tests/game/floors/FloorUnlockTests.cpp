/*
 * Checks buying floors, opening their slots and selecting them by calling the floor and station
 * methods directly, without screen taps. Load builds floors from database rows into m_Floors in
 * the order given, and the tests then set the cash, call UnlockStation or a slot method and
 * compare rows, scene objects, challenge and mission steps and the number of file writes. Saving
 * is checked by spoiling the values in memory and loading the file again. FloorSelectTest adds
 * feedback counters on top of the loaded chapter.
 */
#include "FloorSceneTest.h"

#include <DB_PlayerSettings.h>

#include <string>
#include <vector>

namespace FloorTests
{
namespace
{

using QF::Game::Controllers::CameraController;

// The shipped first floors of the first chapter's stages 0 to 2: the lobby (open), the rooms ("Stage2") and
// the dining floor ("Stage3"); both locked floors may upgrade the stage.
class FloorUnlockTest : public FloorSceneTest
{
protected:
    // The order fixes the indices: the accessors below rely on floor n of m_Floors being the one
    // of stage n, and are valid only after this call.
    void LoadChapter() { Load({FloorOf(0), FloorOf(1), FloorOf(2)}); }
    BuiltFloor& Lobby() { return m_Floors[0]; }
    BuiltFloor& Rooms() { return m_Floors[1]; }
    BuiltFloor& Dining() { return m_Floors[2]; }

    // A locked floor stands at level -1, so the purchase that opens it pays for level row 0.
    static Db::BigInteger Price(const BuiltFloor& _floor) { return LevelRow(FloorRow(_floor), 0)->Cost(); }
    // The floor object carries its row's key as its name, which is how the scene leads back to the
    // database.
    static DB_CentralAirport::Ptr FloorRow(const BuiltFloor& _floor)
    {
        return DB_CentralAirport::GetEntity(_floor.Floor->name());
    }
    // The finished floor and its building site exclude each other, and the zone goes with the
    // site. Checking all three catches a half-made switch.
    static void ExpectLockedLook(const BuiltFloor& _floor, bool _locked)
    {
        EXPECT_EQ(_floor.Built->activeSelf(), !_locked);
        EXPECT_EQ(_floor.Scaffold->activeSelf(), _locked);
        EXPECT_EQ(_floor.Zone->gameObject().activeSelf(), _locked);
    }
};

TEST_F(FloorUnlockTest, BuyingAFloorOpensLevelZeroTheFloorItsStageAndItsFirstSlot)
{
    LoadChapter();
    BuiltFloor& rooms = Rooms();
    ExpectLockedLook(rooms, true);
    // The 5 on top must be left over, which shows that the exact price was taken.
    Cash().SetBalance(Price(rooms) + 5);
    // Taken after the balance is set, so that the write this may cause is not counted as the
    // purchase's.
    const std::uint64_t writes = WritesAfterFrame();
    PlayCounter shown;
    shown.Watch(*rooms.Slot("Room1").ShowFB);

    ASSERT_TRUE(rooms.Floor->UnlockStation());

    EXPECT_EQ(Cash().Amount(), Db::BigInteger(5));
    EXPECT_EQ(rooms.Floor->CurrentIncrementalLevel(), 0);
    EXPECT_FALSE(rooms.Floor->IsLocked());
    EXPECT_FALSE(StageOf(1)->IsLocked());
    ExpectLockedLook(rooms, false);
    // Exactly one slot may be open: for Room1 the expected lock is false, for every other slot
    // true.
    for (const Station* slot : rooms.Slots)
        EXPECT_EQ(slot->IsLocked(), slot->name() != "Room1") << slot->name();
    EXPECT_TRUE(rooms.Slot("Room1").IsPackSpawned());
    EXPECT_EQ(shown.Plays, 1);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockAirport()), 1);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UpgradeCentralAirport()), 1);
    EXPECT_EQ(MissionSteps(DB_MissionType::E_Unlock()), std::vector<std::string>{"Stage2"});
    EXPECT_EQ(Progress().CurrentStageIndex(), 1) << "the rooms floor may upgrade the stage";
    EXPECT_EQ(rooms.Camera->priority(), CameraController::kFocusPriority)
        << "the floor's camera takes the view";
    // Cash, floor, stage and slot all change in the purchase, yet the file is written once. This
    // call also runs the first frame of the camera's 3 seconds.
    EXPECT_EQ(WritesAfterFrame(), writes + 1) << "one coalesced write at the frame's end";
    // Starts at 1 because that first frame is already spent: 1 + 179 = 180 frames, 3 s at 60 per
    // second.
    for (int frame = 1; frame < 3 * 60; ++frame)
        RunFrame();
    EXPECT_EQ(rooms.Camera->priority(), CameraController::kUnfocusPriority) << "and hands it back after 3 s";

    // Locks the floor in memory only. No frame runs before the load, so the open state that
    // returns can only come from the file.
    rooms.Floor->SetIsLocked(true);
    rooms.Floor->SetCurrentIncrementalLevel(-1);
    ASSERT_EQ(Data().LoadFile(), QF::Core::Data::eLoadResult::Loaded);
    EXPECT_FALSE(rooms.Floor->IsLocked());
    EXPECT_EQ(rooms.Floor->CurrentIncrementalLevel(), 0);
}

TEST_F(FloorUnlockTest, TooLittleCashChangesNothing)
{
    LoadChapter();
    BuiltFloor& rooms = Rooms();
    // One below the price is the closest failing case. The purchase must be refused as a whole,
    // before cash, floor, stage, slots or file are touched.
    const Db::BigInteger cash = Price(rooms) - 1;
    Cash().SetBalance(cash);
    const std::uint64_t writes = WritesAfterFrame();

    EXPECT_FALSE(rooms.Floor->UnlockStation());

    EXPECT_EQ(Cash().Amount(), cash);
    EXPECT_TRUE(rooms.Floor->IsLocked());
    EXPECT_TRUE(StageOf(1)->IsLocked());
    EXPECT_EQ(rooms.Floor->CurrentIncrementalLevel(), -1);
    ExpectLockedLook(rooms, true);
    for (const Station* slot : rooms.Slots)
        EXPECT_TRUE(slot->IsLocked()) << slot->name();
    EXPECT_EQ(Progress().CurrentStageIndex(), 0);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockAirport()), 0);
    EXPECT_EQ(WritesAfterFrame(), writes);
}

TEST_F(FloorUnlockTest, AnUnlockedFloorReturnsTrueUntouched)
{
    LoadChapter();
    Cash().SetBalance(1000);
    const std::uint64_t writes = WritesAfterFrame();
    const int level = Lobby().Floor->CurrentIncrementalLevel();

    // True means that the floor is open, not that it was bought now, so a caller can't read a
    // payment from it.
    EXPECT_TRUE(Lobby().Floor->UnlockStation());

    EXPECT_EQ(Cash().Amount(), Db::BigInteger(1000));
    EXPECT_EQ(Lobby().Floor->CurrentIncrementalLevel(), level);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UpgradeCentralAirport()), 0);
    EXPECT_EQ(WritesAfterFrame(), writes);
}

TEST_F(FloorUnlockTest, TheStageIndexOnlyRisesToTheBoughtFloorsStage)
{
    LoadChapter();
    // Enough for both floors and nothing more, so the second purchase also fails if the first
    // takes too much.
    Cash().SetBalance(Price(Rooms()) + Price(Dining()));

    // Buying out of order lifts the index from 0 straight to 2. The later purchase for stage 1
    // must not pull it back, though it still opens its own stage.
    ASSERT_TRUE(Dining().Floor->UnlockStation());
    EXPECT_EQ(Progress().CurrentStageIndex(), 2) << "stage 2's floor bought at stage 0";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockNewStage()), 1);

    ASSERT_TRUE(Rooms().Floor->UnlockStation());
    EXPECT_EQ(Progress().CurrentStageIndex(), 2) << "stage 1's floor bought later leaves it";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockNewStage()), 1) << "the stage unlock ran once";
    EXPECT_FALSE(StageOf(1)->IsLocked());
    EXPECT_FALSE(StageOf(2)->IsLocked());
}

TEST_F(FloorUnlockTest, TheStoryConversationIndexMovesOnOnceOnStage2)
{
    // A second floor on the stage of the rooms, so that the stage matches twice while the index
    // matches only once. It is m_Floors[2] here, where the other tests have the dining floor.
    const auto second = NewFloor(StageOf(1), "C1_Rooms_East", {7}, {"Room9"});
    Load({FloorOf(0), FloorOf(1), second});
    DB_PlayerSettings::E_Default()->SetConversationIndex(1);
    Cash().SetBalance(1000);

    ASSERT_TRUE(Rooms().Floor->UnlockStation());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 2);
    ASSERT_TRUE(m_Floors[2].Floor->UnlockStation());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 2) << "a second floor of Stage2";
}

TEST_F(FloorUnlockTest, TheConversationIndexStaysOffStage2OrAtAnotherIndex)
{
    LoadChapter();
    Cash().SetBalance(1000);
    // The index moves only if it is 1 and the floor belongs to Stage2. This half has the right
    // index on the wrong stage, the next one the right stage at the wrong index.
    DB_PlayerSettings::E_Default()->SetConversationIndex(1);
    ASSERT_TRUE(Dining().Floor->UnlockStation());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 1) << "Stage3";

    DB_PlayerSettings::E_Default()->SetConversationIndex(0);
    ASSERT_TRUE(Rooms().Floor->UnlockStation());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 0);
}

TEST_F(FloorSceneTest, InitializeFinishesABegunSlotUnlockAndShowsEachSlotsLook)
{
    // The state is written to the rows before Load, as a game stopped in the middle would leave
    // it: slot 0 open, slot 1 with its pack spawned but still locked. Loading must finish that
    // unlock, including its challenge and mission step.
    const auto row = FloorOf(1); // shipped rows: the file holds them
    row->SetIsLocked(false);
    row->SetCurrentIncrementalLevel(0);
    (*row->Airport())[0]->SetIsLocked(false);
    (*row->Airport())[1]->SetIsPackSpawned(true); // bought, but the game stopped before the slot opened
    Load({row});
    const BuiltFloor& floor = m_Floors[0];

    EXPECT_EQ(floor.Floor->airports.size(), 7u);
    EXPECT_FALSE(floor.Slot("Cafe1").IsLocked());
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockAirport()), 1);
    EXPECT_EQ(MissionSteps(DB_MissionType::E_Unlock()), std::vector<std::string>{"Stage2"});
    // The save is written at the frame's end, so a frame has to pass before the slot is locked in
    // memory and read back.
    RunFrame();
    floor.Slot("Cafe1").SetIsLocked(true);
    ASSERT_EQ(Data().LoadFile(), QF::Core::Data::eLoadResult::Loaded);
    EXPECT_FALSE(floor.Slot("Cafe1").IsLocked()) << "saved";
    for (const char* open : {"Room1", "Cafe1"})
    {
        EXPECT_TRUE(floor.Slot(open).m_ModelContainer->activeSelf()) << open;
        EXPECT_FALSE(floor.Slot(open).LockedObjects->activeSelf()) << open;
    }
    EXPECT_FALSE(floor.Slot("Room2").m_ModelContainer->activeSelf());
    EXPECT_TRUE(floor.Slot("Room2").LockedObjects->activeSelf());
    // Compares pointers and order: open slots come in the floor's slot order, locked ones are left
    // out.
    EXPECT_EQ(floor.Floor->GetActiveSlots(),
              (std::vector<Station*>{&floor.Slot("Room1"), &floor.Slot("Cafe1")}));
    EXPECT_EQ(floor.Floor->GetSlot("Room2"), &floor.Slot("Room2"));
    // Names are matched with their case, and an unknown name gives null.
    EXPECT_EQ(floor.Floor->GetSlot("room2"), nullptr);
    EXPECT_EQ(floor.UnlockWindow->station.Get(), floor.Floor) << "both windows initialised with their floor";
    EXPECT_EQ(floor.LevelWindow->centralStation.Get(), floor.Floor);
    EXPECT_FALSE(floor.LevelWindow->IsVisible());
}

TEST_F(FloorSceneTest, AStageUpgradeOpensALockedSlotAndAnOpenSlotIsNotOpenedAgain)
{
    const auto row = NewFloor(StageOf(1), "Test", {10}, {"Room1", "Bar1"});
    row->SetIsLocked(false);
    (*row->Airport())[0]->SetIsLocked(false);
    Load({row});
    Station& bar = m_Floors[0].Slot("Bar1");

    // Opens the slot without UnlockStation and without a price, but counts the same challenge and
    // mission step as a purchase.
    bar.ShowUnlockerPack();
    EXPECT_FALSE(bar.IsLocked());
    EXPECT_TRUE(bar.IsPackSpawned());
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockAirport()), 1);
    EXPECT_EQ(MissionSteps(DB_MissionType::E_Unlock()), std::vector<std::string>{"Stage2"});

    // Two open slots and a null: each call must return without a step, so the counts stay at the 1
    // from above.
    m_Floors[0].Floor->UnlockStationSlot(&m_Floors[0].Slot("Room1"));
    m_Floors[0].Floor->UnlockStationSlot(&bar);
    m_Floors[0].Floor->UnlockStationSlot(nullptr);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockAirport()), 1) << "no second challenge step";
    EXPECT_EQ(MissionSteps(DB_MissionType::E_Unlock()).size(), 1u);
}

TEST_F(FloorSceneTest, RoomsAndFreePointsAreFoundOnLockedSlotsToo)
{
    const auto row = NewFloor(StageOf(1), "Test", {10}, {"Cafe1", "Room1"});
    Load({row});
    CentralAirport& floor = *m_Floors[0].Floor;
    EXPECT_TRUE(floor.IsHaveRoom());
    EXPECT_FALSE(floor.IsHaveFreeStation()) << "no slot has work points";

    Station& cafe = m_Floors[0].Slot("Cafe1");
    auto* logic = cafe.gameObject().AddComponent<StationWorkLogic>();
    // The component is added after the floor was loaded, so the station's own pointer to it is set
    // by hand.
    cafe.m_StationWorkLogic = logic;
    // One busy point isn't enough; the idle one added next makes the floor count as free, although
    // its slot is locked.
    logic->workPoints.emplace_back().SetBusy(true);
    EXPECT_FALSE(floor.IsHaveFreeStation());
    logic->workPoints.emplace_back();
    EXPECT_TRUE(floor.IsHaveFreeStation()) << "a free point of a locked slot";
    // The slot keeps its name Room1 but is no longer of the room type, which shows that the type
    // decides and not the name.
    m_Floors[0].Slot("Room1").m_StationType = StationType::Cafe;
    EXPECT_FALSE(floor.IsHaveRoom());
}

// Taps that reach a floor through its stations.
class FloorSelectTest : public FloorUnlockTest
{
protected:
    // The counters come last, as the feedbacks they watch exist only once the chapter is loaded.
    void SetUp() override
    {
        FloorUnlockTest::SetUp();
        LoadChapter();
        m_Select.Watch(*Lobby().SelectFB);
        m_Click.Watch(*Lobby().Slot("Reception").ClickIncrementalFB);
    }

    PlayCounter m_Select;
    PlayCounter m_Click;
};

TEST_F(FloorSelectTest, AnOpenFloorShowsItsLevelWindowOnceAndHidesItOnDeselect)
{
    Station& reception = Lobby().Slot("Reception");
    reception.OnSelect();
    EXPECT_TRUE(Lobby().LevelWindow->IsVisible());
    EXPECT_EQ(m_Select.Plays, 1);
    EXPECT_EQ(m_Click.Plays, 1);

    // Selecting again while the window is open must not replay the feedbacks, so both counts stay
    // at 1.
    reception.OnSelect();
    EXPECT_EQ(m_Select.Plays, 1) << "already shown: nothing";
    EXPECT_EQ(m_Click.Plays, 1);

    reception.OnDeselect();
    EXPECT_FALSE(Lobby().LevelWindow->IsVisible());
}

TEST_F(FloorSelectTest, ALockedFloorOnlyPlaysItsTapWhileItsUnlockWindowIsHidden)
{
    PlayCounter select;
    select.Watch(*Rooms().SelectFB);
    Station& room = Rooms().Slot("Room1");

    room.OnSelect();
    EXPECT_EQ(select.Plays, 1);
    EXPECT_FALSE(Rooms().LevelWindow->IsVisible());

    // The visible unlock window is the only thing changed between the two selections, so it alone
    // explains why the second plays nothing.
    Rooms().UnlockWindow->Show(false);
    room.OnSelect();
    EXPECT_EQ(select.Plays, 1) << "the unlock window is shown";
    room.OnDeselect();
    EXPECT_TRUE(Rooms().UnlockWindow->IsVisible()) << "deselect hides only the level window";
}

} // namespace
} // namespace FloorTests
