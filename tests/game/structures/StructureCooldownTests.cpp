/*
 * Follows a structure's cooldown from its length to its removal: how type and upgrade change the
 * times, how a record is made, extended or reset, and when it goes. The length tests work on a row
 * alone, while the record tests use a scene's manager and a clock that the test moves. Whether a
 * cooldown is active depends on the clock at once, but an ended record stays until a pass of the
 * running game removes it. A test therefore advances the clock first and runs frames after.
 */
#include "StructureSceneTest.h"
#include "support/CaseName.h"

#include <DB_StructureType.h>

#include <chrono>
#include <functional>
#include <optional>

namespace
{

using namespace std::chrono_literals;

// ---- skill length and cooldown by type and upgrade (on the rows, without a scene)

struct LengthCase
{
    const char* Name;
    // A function and not a row, because the table is initialised before the tests run; the row is
    // looked up when the case is carried out.
    std::function<DB_StructureType::Ptr()> Type;
    bool HasUpgrade = false;
    float Seconds; // SkillDuration 30
    float Minutes; // SkillCooldown 30
};

using TestSupport::PrintTo;

// Both lengths start at 30, so a result of 15 or 60 shows at once which one the upgrade changed.
// It halves the cooldown of CollectAllTip and doubles the skill time of the other two types; no
// type gets both. Without a type the upgrade has no effect.
const LengthCase kLengths[] = {
    {.Name = "CollectAllTip", .Type = &DB_StructureType::E_CollectAllTip, .Seconds = 30, .Minutes = 30},
    {.Name = "CollectAllTipUpgradedHalvesTheCooldown",
     .Type = &DB_StructureType::E_CollectAllTip,
     .HasUpgrade = true,
     .Seconds = 30,
     .Minutes = 15},
    {.Name = "IncreaseSpeed", .Type = &DB_StructureType::E_IncreaseSpeed, .Seconds = 30, .Minutes = 30},
    {.Name = "IncreaseSpeedUpgradedDoublesTheSkill",
     .Type = &DB_StructureType::E_IncreaseSpeed,
     .HasUpgrade = true,
     .Seconds = 60,
     .Minutes = 30},
    {.Name = "IncreaseProfit", .Type = &DB_StructureType::E_IncreaseProfit, .Seconds = 30, .Minutes = 30},
    {.Name = "IncreaseProfitUpgradedKeepsItsFullCooldown",
     .Type = &DB_StructureType::E_IncreaseProfit,
     .HasUpgrade = true,
     .Seconds = 60,
     .Minutes = 30},
    {.Name = "NoTypeTakesThePlainValues",
     .Type = [] { return DB_StructureType::Ptr(); },
     .HasUpgrade = true,
     .Seconds = 30,
     .Minutes = 30},
};

class StructureLengthTest : public GameWorldTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(StructureLengthTest, DurationInSecondsAndCooldownInMinutes)
{
    const LengthCase& test = GetParam();
    // Serves as a carrier: the type, the upgrade and both lengths are overwritten, so the Bell
    // Tower's own values play no part.
    const auto row = DB_Structure::GetEntity(std::string_view("Bell Tower"));
    ASSERT_NE(row, nullptr);
    row->SetStructureType(test.Type());
    row->SetHasUpgrade(test.HasUpgrade);
    row->SetSkillDuration(30);
    row->SetSkillCooldown(30);
    // Exact comparison of floats is fine here, as 15, 30 and 60 have exact representations.
    EXPECT_EQ(QF::Game::Components::Structures::StructureManager::GetStructureDuration(*row), test.Seconds);
    EXPECT_EQ(QF::Game::Components::Structures::StructureManager::GetStructureCooldown(*row), test.Minutes);
}

INSTANTIATE_TEST_SUITE_P(Rows, StructureLengthTest, ::testing::ValuesIn(kLengths), TestSupport::CaseName());

using StructureDataTest = GameWorldTest;

TEST_F(StructureDataTest, EveryShippedCooldownIsUnderAnHour)
{
    // The countdown shows the minutes part only (0 to 59): an hour or more would read wrong.
    const auto rows = DB_Structure::FindEntities();
    // The fixed count also keeps the loop from passing on an empty table.
    ASSERT_EQ(rows.size(), 9u);
    for (const auto& row : rows)
    {
        EXPECT_GT(row->SkillCooldown(), 0.0f) << row->name();
        EXPECT_LT(row->SkillCooldown(), 60.0f) << row->name();
    }
}

// ---- the cooldown record, with the test's clock

struct RecordCase
{
    const char* Name;
    // The record before the call, its end this far from now; none: no record.
    std::optional<std::chrono::minutes> EndBefore{};
    bool Reset = false;
    // The record's end after the call, from now.
    std::chrono::minutes EndAfter;
    // False as soon as the end is not later than now, so an end of 0 minutes counts as over.
    bool Active;
};

// The Bell Tower cools down for 10 minutes.
const RecordCase kRecords[] = {
    {.Name = "CreatedFromNow", .EndAfter = 10min, .Active = true},
    {.Name = "ExtendedFromItsEnd", .EndBefore = 4min, .EndAfter = 14min, .Active = true},
    {.Name = "RestartedFromNowAfterItsEnd", .EndBefore = -3min, .EndAfter = 10min, .Active = true},
    {.Name = "ResetEndsNow", .EndBefore = 4min, .Reset = true, .EndAfter = 0min, .Active = false},
    {.Name = "ResetWithoutARecordMakesNone", .Reset = true, .EndAfter = 0min, .Active = false},
};

class StructureRecordTest : public StructureSceneTest, public ::testing::WithParamInterface<RecordCase>
{
};

// Runs no frames, so no pass can remove a record between the call and the checks. The expected
// times can be compared exactly because the clock moves only when a test advances it.
TEST_P(StructureRecordTest, OneRecordPerStructureFromTheLocalClock)
{
    const RecordCase& test = GetParam();
    const DB_Structure& row = RowOf(StructureNamed("Bell Tower"));
    // The expected ends in the table are built on this value: a record with 4 minutes left ends in
    // 4 + 10 = 14.
    ASSERT_EQ(row.SkillCooldown(), 10.0f);
    // Lies 20 minutes back so that a start that was kept can be told from one rewritten to the
    // present.
    const Db::DateTime start = Now().AddMinutes(-20);
    if (test.EndBefore)
    {
        // Written directly and not through the manager, since a case needs a record that has
        // already ended.
        const auto record = DB_ActiveStructureBoost::NewEntity(*DB_PlayerProgress::E_Default());
        record->SetRelatedStructure(row);
        record->SetStartTime(start);
        record->SetEndTime(Now().AddMinutes(static_cast<double>(test.EndBefore->count())));
    }
    // Activating has three outcomes: without a record one is made from now, a running one is
    // extended from its end, and an ended one restarts from now. The last gives 10 minutes and not
    // -3 + 10 = 7.
    if (test.Reset)
        Manager().StructureCooldownReset(row);
    else
        Manager().StructureCooldownActive(row);

    const auto records = Cooldowns();
    // A reset without a record must not create one, and both times then read as zero. The early
    // return is needed because the checks below expect exactly one record.
    if (!test.EndBefore && test.Reset)
    {
        EXPECT_TRUE(records.empty());
        EXPECT_EQ(Manager().GetRemainingTime(row).TotalSeconds(), 0.0);
        EXPECT_EQ(Manager().GetTotalTime(row).TotalSeconds(), 0.0);
        return;
    }
    ASSERT_EQ(records.size(), 1u) << "one record per structure";
    EXPECT_EQ(records[0]->RelatedStructure()->Id(), row.Id());
    EXPECT_EQ(records[0]->PlayerProgress()->Id(), DB_PlayerProgress::E_Default()->Id());
    // Holds for a restarted record too: its end moves to 10 minutes from now while its start stays
    // 20 minutes back.
    EXPECT_EQ(records[0]->StartTime(), test.EndBefore ? start : Now()) << "the start is kept";
    EXPECT_EQ(records[0]->EndTime(), Now().AddMinutes(static_cast<double>(test.EndAfter.count())));
    EXPECT_EQ(Manager().IsCooldownActive(row), test.Active);
    EXPECT_EQ(Manager().GetRemainingTime(row).TotalMinutes(), static_cast<double>(test.EndAfter.count()));
    // The record is returned even when its cooldown is over: after a reset it is inactive but
    // still found.
    EXPECT_EQ(Manager().GetActiveCooldownStructure(row), records[0]);
}

INSTANTIATE_TEST_SUITE_P(Records, StructureRecordTest, ::testing::ValuesIn(kRecords),
                         TestSupport::CaseName());

using StructureExpiryTest = StructureSceneTest;

TEST_F(StructureExpiryTest, ARecordWhoseEndHasComeGoesInTheFirstPassInGameStateGame)
{
    const DB_Structure& row = RowOf(StructureNamed("Bell Tower"));
    Manager().StructureCooldownActive(row);
    // Stops one second short of the 10 minutes, so the passes during the next frames must leave
    // the record alone.
    Advance(10min - 1s);
    RunSeconds(0.2);
    EXPECT_EQ(Cooldowns().size(), 1u) << "a second to go";

    // Paused before the last second goes by, so no pass in state Game can meet the ended record
    // yet.
    GameManager::Instance()->GameState = GameManager::eGameState::Paused;
    Advance(1s);
    RunSeconds(0.5);
    EXPECT_FALSE(Manager().IsCooldownActive(row));
    EXPECT_EQ(Cooldowns().size(), 1u) << "kept while the game is not in state Game";
    EXPECT_EQ(Manager().GetRemainingTime(row).TotalSeconds(), 0.0);

    GameManager::Instance()->GameState = GameManager::eGameState::Game;
    RunFrames(7); // one 100 ms pass
    EXPECT_TRUE(Cooldowns().empty());
}

TEST_F(StructureExpiryTest, ACooldownComesBackFromASaveAndOneThatEndedWhileAwayGoesAtOnce)
{
    // Ids are kept and not rows, because the database is replaced below and rows of the old one
    // must not be used after that.
    const Db::DatabaseId bell = RowOf(StructureNamed("Bell Tower")).Id();
    const Db::DatabaseId cart = RowOf(StructureNamed("Espresso Cart")).Id();
    Manager().StructureCooldownActive(*DB_Structure::GetEntity(bell)); // 10 minutes
    Manager().StructureCooldownActive(*DB_Structure::GetEntity(cart)); // 15 minutes
    // At the time of the save the bell has 5 minutes left and the cart 10.
    Advance(5min);
    const auto bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    Db::GameDatabase::ResetInstance();
    // Brings up a fresh database after the reset. It is checked to hold no cooldowns before the
    // slot is loaded, so the two found afterwards can only come from the save.
    Db::GameDatabase::Instance();
    ASSERT_TRUE(Cooldowns().empty()) << "the shipped data has none";
    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", bytes));
    ASSERT_EQ(Cooldowns().size(), 2u);

    // Away for 6 minutes: the bell's cooldown ended a minute ago, the cart's has 4 to go.
    Advance(6min);
    // Already inactive before a frame has run: the answer comes from the clock, while the record
    // itself waits for the pass below.
    EXPECT_FALSE(Manager().IsCooldownActive(*DB_Structure::GetEntity(bell)));
    EXPECT_TRUE(Manager().IsCooldownActive(*DB_Structure::GetEntity(cart)));
    RunFrames(7);
    ASSERT_EQ(Cooldowns().size(), 1u) << "the ended one goes in the first pass";
    EXPECT_EQ(Cooldowns()[0]->RelatedStructure()->Id(), cart);
    EXPECT_EQ(Manager().GetRemainingTime(*DB_Structure::GetEntity(cart)).TotalMinutes(), 4.0);
}

} // namespace
