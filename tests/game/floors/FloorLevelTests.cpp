/*
 * Buys levels on a small hand-made floor and checks what a purchase costs, what it sets off and
 * when it is refused. The FloorLevelTest cases share one floor with known costs and rewards, step
 * to a starting level with BuyUpTo, then call Increment and compare cash, level, slots, challenge
 * and mission steps, analytics and log lines. The level starts at -1 with nothing bought, and
 * level i means that row i was bought last, so a purchase pays for row level + 1. Further tests
 * use a shipped floor for the saved file, a table of milestone cases, and a level component that
 * has no floor.
 */
#include "FloorSceneTest.h"

#include "game/floors/UICentralAirportIncrementalMileStoneReward.h"
#include "support/CaseName.h"

#include <DB_Currency.h>
#include <DB_MileStoneRewards.h>

#include <ostream>
#include <string>
#include <vector>

namespace FloorTests
{
namespace
{

using QF::Game::Components::Stations::Production::UI::UICentralAirportIncrementalMileStoneReward;

// A test floor on stage 2 of the first chapter: levels of cost 10, 20, 30, 40; level 1 opens "Bar1" and pays
// 5 Gem then 10 Star; level 3 names "Restaurant1", a slot of another floor.
class FloorLevelTest : public FloorSceneTest
{
protected:
    // The base set-up has to come first, because it loads the database anew and rows made before
    // it would belong to the old one. Slot links and rewards go on the rows before Load, so the
    // scene is built from finished rows.
    void SetUp() override
    {
        FloorSceneTest::SetUp();
        m_Row = NewFloor(StageOf(1), "Test", {10, 20, 30, 40}, {"Room1", "Bar1"});
        // Index 1 is the second slot name given above, so this is Bar1. No level row names Room1,
        // which therefore stays locked however many levels are bought.
        const auto bar = (*m_Row->Airport())[1];
        LevelRow(m_Row, 1)->SetUnlockAirport(bar);
        LevelRow(m_Row, 1)->SetIsMileStone(true);
        // The tests expect the payouts in the order in which the rewards are added here, Gem
        // before Star.
        AddReward(LevelRow(m_Row, 1), DB_Currency::E_Gem(), 5);
        AddReward(LevelRow(m_Row, 1), DB_Currency::E_Star(), 10);
        LevelRow(m_Row, 3)->SetUnlockAirport(FloorOf(2)->Airport()->at(1)); // C1_Dining's Restaurant1
        Load({m_Row});
        // Points into the vector that Load fills, so a second Load within a test would leave it
        // dangling.
        m_Floor = &m_Floors[0];
    }

    static void AddReward(const DB_Incremental::Ptr& _level, const DB_Currency::Ptr& _currency, int _amount)
    {
        DB_MileStoneRewards::NewEntity(*_level,
                                       [&](DB_MileStoneRewards& _row)
                                       {
                                           _row.SetName(_currency->name());
                                           _row.SetReward(_currency);
                                           _row.SetAmount(_amount);
                                       });
    }

    // Buys levels until the floor stands at `_level`, with cash to spare.
    void BuyUpTo(int _level)
    {
        // The whole track costs 10 + 20 + 30 + 40 = 100, so BuyUpTo(3) from the start leaves 900.
        // Tests that need an exact balance set it after this call.
        Cash().SetBalance(1000);
        // From level -1, BuyUpTo(1) goes round twice and buys rows 0 and 1. A failed ASSERT leaves
        // only this helper, and the calling test runs on.
        while (m_Row->CurrentIncrementalLevel() < _level)
            ASSERT_TRUE(m_Floor->Levels->Increment());
    }

    // Compares the whole text and ignores the log type. Lines from the set-up count too, unless
    // the test has cleared the log.
    bool Logged(const std::string& _line) const
    {
        for (const auto& [type, line] : m_Log.Lines)
            if (line == _line)
                return true;
        return false;
    }

    DB_CentralAirport::Ptr m_Row;
    BuiltFloor* m_Floor = nullptr;
};

// The handlers all write into one list, so a single comparison checks the order across wallet,
// slot, rewards and level event.
TEST_F(FloorLevelTest, APurchaseRunsItsStepsInOrder)
{
    // Level 0 opens no slot and pays no reward. Buying it first makes row 1, which does both, the
    // purchase under test.
    BuyUpTo(0);
    ProductionStationIncremental& levels = *m_Floor->Levels;
    Cash().SetBalance(25);
    const Db::BigInteger gemBefore = Balance("Gem").Amount();
    const Db::BigInteger starBefore = Balance("Star").Amount();
    std::vector<std::string> seen;
    const auto analyticsBefore = NamedEvents("increment_central_airport").size();
    // Already 1 at this point, since the purchase of level 0 counts a daily step; the checks below
    // therefore work with the difference.
    const int dailyBefore = ChallengeSteps(DB_DailyChallengeType::E_UpgradeCentralAirport());
    Engine::Connection spend = Cash().ActionSpendBalance.Connect(
        [&] { seen.push_back(fmt::format("spend at level {0}", m_Row->CurrentIncrementalLevel())); });
    Engine::Connection slot = m_Floor->Slot("Bar1").ShowFB->Events.OnPlay.Connect(
        [&] { seen.push_back(fmt::format("slot at level {0}", m_Row->CurrentIncrementalLevel())); });
    Engine::Connection gem = Balance("Gem").ActionAddBalance.Connect([&](auto...) { seen.push_back("Gem"); });
    Engine::Connection star =
        Balance("Star").ActionAddBalance.Connect([&](auto...) { seen.push_back("Star"); });
    // The counters are read inside the handler to catch what is done by the time the event is
    // raised: analytics and mission are in, while the daily step comes after it. Missions need no
    // earlier count to subtract, because level 0 takes no mission step.
    Engine::Connection raised = levels.ActionIncrementValue.Connect(
        [&](std::int32_t _level, const std::shared_ptr<DB_Incremental>& _row)
        {
            seen.push_back(
                fmt::format("event {0} {1}: analytics {2}, missions {3}, daily {4}", _level, _row->name(),
                            NamedEvents("increment_central_airport").size() - analyticsBefore,
                            MissionSteps(DB_MissionType::E_Incremental()).size(),
                            ChallengeSteps(DB_DailyChallengeType::E_UpgradeCentralAirport()) - dailyBefore));
        });

    ASSERT_TRUE(levels.Increment());

    // The spend still sees level 0 and the slot already sees level 1, so the cash goes before the
    // level is raised and the slot opens after it. The event pairs index 1 with the name Level 2,
    // because NewFloor numbers the names from one.
    EXPECT_EQ(seen, (std::vector<std::string>{"spend at level 0", "slot at level 1", "Gem", "Star",
                                              "event 1 Level 2: analytics 1, missions 1, daily 0"}));
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UpgradeCentralAirport()), dailyBefore + 1);
    EXPECT_EQ(Cash().Amount(), Db::BigInteger(5));
    EXPECT_EQ(Balance("Gem").Amount(), gemBefore + 5);
    EXPECT_EQ(Balance("Star").Amount(), starBefore + 10);
    EXPECT_FALSE(m_Floor->Slot("Bar1").IsLocked());
    EXPECT_TRUE(m_Floor->Slot("Bar1").IsPackSpawned());
    EXPECT_EQ(MissionSteps(DB_MissionType::E_Incremental()), std::vector<std::string>{"Stage2"});
    const auto events = NamedEvents("increment_central_airport");
    ASSERT_EQ(events.size(), analyticsBefore + 1);
    EXPECT_EQ(events.back().value("central_airport", ""), "Test");
    EXPECT_EQ(events.back().value("level", ""), "1");
}

// This purchase takes the level from -1 to 0. Nothing is bought beforehand, so the counts are
// compared as absolute values and not as differences.
TEST_F(FloorLevelTest, LevelZeroCountsTheDailyStepButSendsNoAnalyticsNorMission)
{
    Cash().SetBalance(10);
    std::vector<std::int32_t> raised;
    Engine::Connection connection = m_Floor->Levels->ActionIncrementValue.Connect(
        [&](std::int32_t _level, const std::shared_ptr<DB_Incremental>&) { raised.push_back(_level); });

    ASSERT_TRUE(m_Floor->Levels->Increment());

    EXPECT_EQ(Cash().Amount(), Db::BigInteger(0)) << "cash equal to the cost buys and leaves 0";
    EXPECT_EQ(m_Row->CurrentIncrementalLevel(), 0);
    EXPECT_EQ(raised, std::vector<std::int32_t>{0});
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UpgradeCentralAirport()), 1);
    EXPECT_TRUE(NamedEvents("increment_central_airport").empty());
    EXPECT_TRUE(MissionSteps(DB_MissionType::E_Incremental()).empty());
}

TEST_F(FloorLevelTest, TooLittleCashIsRefusedAndLogged)
{
    BuyUpTo(0);
    Cash().SetBalance(19);
    // The frame writes what BuyUpTo left pending, so the equal count further down shows that the
    // refused purchase asked for no save.
    const std::uint64_t writes = WritesAfterFrame();

    EXPECT_FALSE(m_Floor->Levels->IsEnoughCost());
    EXPECT_FALSE(m_Floor->Levels->Increment());

    EXPECT_TRUE(Logged("Not enough currencyCash 20"));
    EXPECT_EQ(Cash().Amount(), Db::BigInteger(19));
    EXPECT_EQ(m_Row->CurrentIncrementalLevel(), 0);
    EXPECT_TRUE(m_Floor->Slot("Bar1").IsLocked());
    EXPECT_EQ(WritesAfterFrame(), writes);
    // Row 1 costs 20, so 19 was one short and 20 is just enough.
    Cash().SetBalance(20);
    EXPECT_TRUE(m_Floor->Levels->IsEnoughCost());
}

TEST_F(FloorLevelTest, TheLastRowLogsNoMoreUpgrades)
{
    // Buys all four rows, which leaves plenty of cash but no row 4, so a refusal here cannot come
    // from the price.
    BuyUpTo(3);
    const Db::BigInteger cash = Cash().Amount();
    // Cleared so that the count of two below covers just the two refused calls that follow.
    m_Log.Lines.clear();

    EXPECT_FALSE(m_Floor->Levels->Increment());
    EXPECT_FALSE(m_Floor->Levels->IsEnoughCost());

    EXPECT_EQ(m_Log.Lines.size(), 2u);
    EXPECT_TRUE(Logged("No more upgrades available"));
    EXPECT_EQ(m_Row->CurrentIncrementalLevel(), 3);
    EXPECT_EQ(Cash().Amount(), cash);
    // Past the end the next row is null, while the current one remains row 3, whose name is Level
    // 4.
    EXPECT_EQ(m_Floor->Levels->GetNextIncrementalValue(), nullptr);
    EXPECT_EQ(m_Floor->Levels->GetCurrentIncrementalValue()->name(), "Level 4");
}

TEST_F(FloorLevelTest, ARowNamingAnotherFloorsSlotOpensNothing)
{
    // Rows 0 to 2 are bought first, so Bar1 is already open and any step it took is inside the
    // count taken next.
    BuyUpTo(2);
    const int unlocks = ChallengeSteps(DB_DailyChallengeType::E_UnlockAirport());

    ASSERT_TRUE(m_Floor->Levels->Increment());

    EXPECT_EQ(m_Row->CurrentIncrementalLevel(), 3) << "the purchase still succeeds";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_UnlockAirport()), unlocks);
    EXPECT_TRUE(FloorOf(2)->Airport()->at(1)->IsLocked());
    // Bar1 was opened by row 1, so of this floor's own slots just Room1 may still be locked.
    for (const Station* slot : m_Floor->Slots)
        EXPECT_EQ(slot->IsLocked(), slot->name() == "Room1") << slot->name();
}

TEST_F(FloorLevelTest, ACurrencyRewardFliesFromTheActiveItemShowingIt)
{
    BuyUpTo(0);
    // Puts the new item at the end of the window's list, so the order of these calls is the order
    // in which the items are listed.
    auto addItem = [this](const std::string& _name, const DB_Currency::Ptr& _reward, bool _active)
    {
        Engine::GameObject& object = *Engine::GameObject::Create(_name, &m_Floor->LevelWindow->gameObject());
        auto& item = *object.AddComponent<UICentralAirportIncrementalMileStoneReward>();
        item.reward = _reward;
        object.SetActive(_active);
        m_Floor->LevelWindow->mileStoneRewards.emplace_back(&item);
        return &object;
    };
    // The hidden Gem item stands first in the list, so a search that ignored the active state
    // would pick it. The third item tells the first active match from the last one.
    addItem("Hidden gem", DB_Currency::E_Gem(), false);
    Engine::GameObject* gemItem = addItem("Gem", DB_Currency::E_Gem(), true);
    Engine::GameObject* secondGem = addItem("Gem again", DB_Currency::E_Gem(), true);
    // Gets one sender per payment in the order of payment, so entry 0 belongs to Gem and entry 1
    // to Star.
    std::vector<Engine::GameObject*> senders;
    Engine::Connection gem = Balance("Gem").ActionAddBalance.Connect(
        [&](Engine::GameObject* _sender, float, bool) { senders.push_back(_sender); });
    Engine::Connection star = Balance("Star").ActionAddBalance.Connect(
        [&](Engine::GameObject* _sender, float, bool) { senders.push_back(_sender); });

    ASSERT_TRUE(m_Floor->Levels->Increment());

    EXPECT_EQ(senders, (std::vector<Engine::GameObject*>{gemItem, nullptr}))
        << "the first active Gem item; no item shows Star";
    EXPECT_NE(senders.front(), secondGem);
}

// Through the shipped rooms floor: rows made by a test are not in the file's database.
TEST_F(FloorSceneTest, TheFileWrittenAfterALevelPurchaseHoldsTheNewLevel)
{
    Load({FloorOf(1)});
    const BuiltFloor& rooms = m_Floors[0];
    Cash().SetBalance(1000);
    // Unlocking brings the floor to level 0, so the purchase below buys row 1.
    ASSERT_TRUE(rooms.Floor->UnlockStation());
    Cash().SetBalance(100);
    // Runs a frame first, so that saves from the unlock are written before the counting starts.
    const std::uint64_t writes = WritesAfterFrame();

    ASSERT_TRUE(rooms.Levels->Increment()); // the second row opens no slot: no slot save

    EXPECT_EQ(WritesAfterFrame(), writes + 1) << "one write for the spend and the level";
    // Overwrites level and cash in memory, so the values checked below can only come from the
    // file. No frame may run before LoadFile, since a frame could write these values over the
    // saved ones.
    rooms.Floor->SetCurrentIncrementalLevel(-1);
    Cash().SetBalance(0);
    ASSERT_EQ(Data().LoadFile(), QF::Core::Data::eLoadResult::Loaded);
    EXPECT_EQ(rooms.Floor->CurrentIncrementalLevel(), 1);
    EXPECT_EQ(Cash().Amount(), Db::BigInteger(100) - LevelRow(FloorOf(1), 1)->Cost());
}

// Milestones at rows 1 and 3 of a track of 5 rows.
struct MilestoneCase
{
    const char* Name;
    int Level;
    // The highest milestone at or below Level, or -1 when there is none.
    int Prev;
    // The lowest milestone above Level, or the last row index when there is none.
    int Next;
};

using TestSupport::PrintTo;

class MilestoneQueryTest : public FloorSceneTest, public ::testing::WithParamInterface<MilestoneCase>
{
};

TEST_P(MilestoneQueryTest, PreviousAndNextMilestones)
{
    const MilestoneCase& c = GetParam();
    const auto row = NewFloor(StageOf(1), "Milestones", {1, 2, 3, 4, 5}, {"Room1"});
    LevelRow(row, 1)->SetIsMileStone(true);
    LevelRow(row, 3)->SetIsMileStone(true);
    // Set on the row before Load, so a case can start at any level without purchases or cash.
    row->SetCurrentIncrementalLevel(c.Level);
    Load({row});
    const ProductionStationIncremental& levels = *m_Floors[0].Levels;

    EXPECT_EQ(levels.GetPrevMileStoneLevel(), c.Prev);
    EXPECT_EQ(levels.GetNextMileStoneLevel(), c.Next);
}

// A milestone counts as previous once it is reached, so level 1 gives 1 and 3. From level 3 on no
// milestone lies above, and the answer is row 4 although that row is not marked.
INSTANTIATE_TEST_SUITE_P(
    Floors, MilestoneQueryTest,
    ::testing::Values(MilestoneCase{.Name = "NothingBought", .Level = -1, .Prev = -1, .Next = 1},
                      MilestoneCase{.Name = "BelowTheFirst", .Level = 0, .Prev = -1, .Next = 1},
                      MilestoneCase{.Name = "OnAMilestone", .Level = 1, .Prev = 1, .Next = 3},
                      MilestoneCase{.Name = "Between", .Level = 2, .Prev = 1, .Next = 3},
                      MilestoneCase{.Name = "NoneAboveGivesTheLastIndex", .Level = 3, .Prev = 3, .Next = 4},
                      MilestoneCase{.Name = "AtTheLastRow", .Level = 4, .Prev = 3, .Next = 4}),
    TestSupport::CaseName());

TEST_F(FloorSceneTest, WithoutAFloorTheLevelQueriesAnswerNone)
{
    Load({});
    Engine::GameObject& object = *Engine::GameObject::Create("Levels without a floor");
    auto& levels = *object.AddComponent<ProductionStationIncremental>();
    levels.Initialize();
    // Drops what loading and Initialize logged. The count is taken before Increment is called, so
    // it covers the four queries alone, which log one line between them.
    m_Log.Lines.clear();

    EXPECT_EQ(levels.GetCurrentIncrementalValue(), nullptr);
    EXPECT_EQ(levels.GetNextIncrementalValue(), nullptr);
    EXPECT_EQ(levels.GetNextMileStoneLevel(), 0);
    EXPECT_EQ(levels.GetPrevMileStoneLevel(), -1);
    ASSERT_EQ(m_Log.Lines.size(), 1u);
    EXPECT_EQ(m_Log.Lines[0], std::make_pair(Engine::LogType::Error, std::string("Station is null")));
    EXPECT_FALSE(levels.Increment());
}

} // namespace
} // namespace FloorTests
