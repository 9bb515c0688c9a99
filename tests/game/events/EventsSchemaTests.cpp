/*
 * Pins the stored shape of the event tables: named rows, enum numbers, the columns in each save
 * slot, and a round trip of player state. SlotColumns reduces a slot to the event tables, which
 * lets one test compare the "Default" slot exactly and another hold the "Remote" slot against it.
 * The round trip changes rows, saves the slot, replaces the database instance and loads the bytes
 * into the new one, in that order. Changing a saved column means changing the expected set and the
 * round trip together.
 */
#include "support/GameWorldTest.h"

#include <DB_DailyActivityReward.h>
#include <DB_DailyActivityRewardMileStone.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_DailyEvent.h>
#include <DB_DailyLoginReward.h>
#include <DB_DailySpin.h>
#include <DB_MissionData.h>
#include <DB_MissionType.h>
#include <DB_Tutorial.h>
#include <DB_TutorialStep.h>
#include <db/Schema.h>
#include <db/TableRow.h>
#include <eActionType.h>
#include <eSearchType.h>
#include <eTriggerType.h>
#include <eType.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using RowGetter = std::function<Db::RowPtr()>;

// Pairs a named-row accessor with the name its row must carry. The accessors return pointers of
// different row classes; wrapping each in a function returning Db::RowPtr lets one array hold them
// all.
struct NamedRowCase
{
    RowGetter Get;
    const char* Name;
};

TEST_F(GameWorldTest, EventTablesHaveTheirNamedRows)
{
    const NamedRowCase cases[] = {
        {[] { return DB_DailyChallengeType::E_WatchAds(); }, "WatchAds"},
        {[] { return DB_DailyChallengeType::E_CollectTip(); }, "CollectTip"},
        {[] { return DB_DailyChallengeType::E_SpeedUpPlane(); }, "SpeedUpPlane"},
        {[] { return DB_DailyChallengeType::E_UseStructure(); }, "UseStructure"},
        {[] { return DB_DailyChallengeType::E_OpenPlane(); }, "OpenPlane"},
        {[] { return DB_DailyChallengeType::E_UnlockNewStage(); }, "UnlockNewStage"},
        {[] { return DB_DailyChallengeType::E_UnlockNewChapter(); }, "UnlockNewChapter"},
        {[] { return DB_DailyChallengeType::E_UnlockAirport(); }, "UnlockAirport"},
        {[] { return DB_DailyChallengeType::E_UpgradeCentralAirport(); }, "UpgradeCentralAirport"},
        {[] { return DB_DailyChallengeType::E_OpenCrates(); }, "OpenCrates"},
        {[] { return DB_DailyChallengeType::E_TakeAFlight(); }, "TakeAFlight"},
        {[] { return DB_MissionType::E_Unlock(); }, "Unlock"},
        {[] { return DB_MissionType::E_Incremental(); }, "Incremental"},
        {[] { return DB_DailySpin::E_Default(); }, "Default"},
        {[] { return DB_DailyActivityReward::E_Default(); }, "Default"},
    };
    for (const auto& c : cases)
    {
        // Calling the accessor and then comparing the row's own name catches an accessor that
        // returns a neighbouring row, which a null check alone would miss.
        const Db::RowPtr row = c.Get();
        ASSERT_NE(row, nullptr) << c.Name;
        EXPECT_EQ(row->Name(), c.Name);
    }
    // The counts match the cases above, 11 challenge types and 2 mission types among them, so a
    // row added without a case here is noticed.
    EXPECT_EQ(DB_DailyChallengeType::CountEntities(), 11);
    EXPECT_EQ(DB_MissionType::CountEntities(), 2);
    EXPECT_EQ(DB_DailySpin::CountEntities(), 1);
    EXPECT_EQ(DB_DailyActivityReward::CountEntities(), 1);
}

TEST_F(GameWorldTest, TutorialStepEnumsKeepTheirNumbers)
{
    // The numbers are stored in saves and design rows; they must never move.
    const std::pair<int, int> cases[] = {
        {static_cast<int>(eType::Soft), 0},
        {static_cast<int>(eType::Hard), 1},
        {static_cast<int>(eActionType::Click), 0},
        {static_cast<int>(eActionType::Pinch), 1},
        {static_cast<int>(eSearchType::Name), 0},
        {static_cast<int>(eSearchType::Reference), 1},
        {static_cast<int>(eSearchType::TutorialKey), 2},
        {static_cast<int>(eTriggerType::OnClick), 0},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);

    // The casts above pin only the C++ enums. The schema describes the same enums separately, so
    // it is checked too.
    const Db::DatabaseSchema& schema = Db::GameDatabase::Instance().Schema();
    // The counts equal the values listed above. A value added to the schema fails here until its
    // number is pinned as well.
    const std::map<std::string, std::size_t> valueCounts = {
        {"eType", 2}, {"eActionType", 2}, {"eSearchType", 3}, {"eTriggerType", 1}};
    for (const auto& [name, count] : valueCounts)
    {
        const Db::EnumSchema* type = schema.FindEnum(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->Values.size(), count) << name;
    }
}

using ColumnSet = std::map<std::string, std::set<std::string>>;

// Limits both slot tests to these tables: a table left out of the set is skipped without a
// message, so a new event table must be added here to be checked. The transparent std::less<>
// allows lookups with other string types without building a std::string.
const std::set<std::string, std::less<>> kEventTables = {
    "DailyActivityReward",
    "DailyChallengeType",
    "DailyEvent",
    "DailyLoginReward",
    "DailySpin",
    "MissionType",
    "Missions",
    "Tutorial",
    "TutorialUIObjects",
    "DailyActivityRewardMileStone",
    "DailyChallenge",
    "DailySpinReward",
    "MissionData",
    "TutorialStep",
};

// The slot's columns of the event tables, by table.
ColumnSet SlotColumns(const Db::DatabaseSchema& _schema, std::string_view _slot)
{
    ColumnSet result;
    const Db::SlotSchema* slot = _schema.FindSlot(_slot);
    // An unknown slot gives an empty result, which both callers reject: one expects a filled map,
    // the other requires a non-empty one.
    if (!slot)
        return result;
    for (const Db::SlotTableSchema& table : slot->Tables)
    {
        if (!kEventTables.contains(table.Table))
            continue;
        EXPECT_EQ(table.MissingRows, Db::eMissingRows::Drop) << table.Table << ": design rows only";
        // This must run before the insertion below, because operator[] creates the entry. Without
        // the check, a second listing would quietly merge into the first.
        EXPECT_FALSE(result.contains(table.Table)) << table.Table << " is listed twice in " << _slot;
        // Collecting names into a set makes the comparison independent of the column order in the
        // schema.
        result[table.Table].insert(table.Columns.begin(), table.Columns.end());
    }
    return result;
}

TEST_F(GameWorldTest, EventPlayerStateIsInTheDefaultSlot)
{
    // Every column game code writes, and nothing else; IsShowing stays out: a step left showing by a quit
    // would otherwise be skipped for ever after the restart.
    const ColumnSet expected = {
        {"Tutorial", {"IsCompleted"}},
        {"TutorialStep", {"IsCompleted"}},
        {"DailyChallenge", {"CompletedAmount", "IsRewardCollected"}},
        {"DailyLoginReward", {"IsCollected", "CollectTime"}},
        {"DailySpin",
         {"CurrentFreeSpinCount", "CurrentRewardedSpinCount", "LastFreeSpinTime", "LastRewardedSpinTime"}},
        {"DailyActivityReward", {"CurrentPlayTime"}},
        {"DailyActivityRewardMileStone", {"IsCollected"}},
        {"MissionData", {"CompletedAmount", "IsRewardCollected"}},
    };
    // Map equality works both ways: a missing column fails, and so does an extra one. A table
    // without player state, such as DailyEvent, must be absent rather than present with an empty
    // set.
    EXPECT_EQ(SlotColumns(Db::GameDatabase::Instance().Schema(), "Default"), expected);
}

TEST_F(GameWorldTest, EventRemoteSlotHoldsOnlyTunableDesignColumns)
{
    const Db::DatabaseSchema& schema = Db::GameDatabase::Instance().Schema();
    const ColumnSet remote = SlotColumns(schema, "Remote");
    const ColumnSet saved = SlotColumns(schema, "Default");
    // With no remote columns the loop below would run zero times and the test would pass without
    // checking anything.
    EXPECT_FALSE(remote.empty());
    for (const auto& [table, names] : remote)
    {
        const Db::TableSchema* tableSchema = schema.FindTable(table);
        ASSERT_NE(tableSchema, nullptr) << table;
        for (const std::string& name : names)
        {
            const Db::ColumnSchema* column = tableSchema->FindColumn(name);
            ASSERT_NE(column, nullptr) << table << "." << name;
            // Only numeric kinds count as tunable. A flag, a text or a reference to another row in
            // the remote slot fails here.
            const bool tunable = column->Kind == Db::eColumnKind::Int32 ||
                                 column->Kind == Db::eColumnKind::Float ||
                                 column->Kind == Db::eColumnKind::BigNumber;
            EXPECT_TRUE(tunable) << table << "." << name << " is not a number";
            // A table may appear in both slots as long as the columns differ, so the overlap is
            // tested by column. The comparison with end() comes first because it protects the
            // access to the entry's set.
            const auto savedTable = saved.find(table);
            EXPECT_TRUE(savedTable == saved.end() || !savedTable->second.contains(name))
                << table << "." << name << " is in both slots";
        }
    }
}

TEST_F(GameWorldTest, EventPlayerStateSurvivesASaveAndReload)
{
    // These pointers belong to the database before the reset. Afterwards only their ids are used,
    // to find the matching rows in the new instance.
    const auto challenge = DB_DailyEvent::GetEntity(0)->FillChallenge().front();
    const auto login = DB_DailyLoginReward::GetEntity(0);
    const auto spin = DB_DailySpin::E_Default();
    const auto activity = DB_DailyActivityReward::E_Default();
    const auto milestone = activity->FillMileStones().front();
    const auto tutorial = DB_Tutorial::GetEntity(0);
    const auto step = tutorial->FillTutorialStep().front();
    const auto mission = DB_MissionData::GetEntity(0);
    const auto collectTime = *Db::DateTime::FromParts(2026, 3, 2, 9, 30, 0, Db::eDateTimeKind::Local);

    challenge->SetCompletedAmount(7);
    challenge->SetIsRewardCollected(true);
    login->SetIsCollected(true);
    login->SetCollectTime(collectTime);
    // The free and rewarded counters get different values, 1 and 2, so that a mix-up of the two
    // columns would show after loading.
    spin->SetCurrentFreeSpinCount(1);
    spin->SetCurrentRewardedSpinCount(2);
    spin->SetLastFreeSpinTime(collectTime);
    // Half a day later than the free spin, for the same reason: equal times would hide swapped
    // columns.
    spin->SetLastRewardedSpinTime(collectTime.AddDays(0.5));
    activity->SetCurrentPlayTime(12.5f);
    milestone->SetIsCollected(true);
    tutorial->SetIsCompleted(true);
    step->SetIsCompleted(true);
    // Set on purpose although the column is not saved; the check after loading expects it to be
    // false again.
    step->SetIsShowing(true);
    mission->SetCompletedAmount(3);
    mission->SetIsRewardCollected(true);
    // A design value changed at run time does not travel with the player's save.
    spin->SetSpinPrice(999);

    // The bytes must be taken before the reset, which throws away the instance holding the
    // changes.
    const std::vector<std::uint8_t> bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    // Without a new instance the values set above would still be in memory, and the checks would
    // pass even if loading did nothing.
    Db::GameDatabase::ResetInstance();
    const Db::SlotLoadResult result = Db::GameDatabase::Instance().LoadSlot("Default", bytes, {"Remote"});
    // Later checks would only produce misleading follow-up failures if the load itself failed, so
    // the test stops here with the loader's message.
    ASSERT_TRUE(result.Ok()) << result.Message;

    // The row is looked up again by id, since the old pointer still carries the values set by
    // hand.
    const auto loadedChallenge = DB_DailyChallenge::GetEntity(challenge->Id());
    ASSERT_NE(loadedChallenge, nullptr);
    EXPECT_EQ(loadedChallenge->CompletedAmount(), 7);
    EXPECT_TRUE(loadedChallenge->IsRewardCollected());
    const auto loadedLogin = DB_DailyLoginReward::GetEntity(login->Id());
    EXPECT_TRUE(loadedLogin->IsCollected());
    EXPECT_EQ(loadedLogin->CollectTime(), collectTime);
    const auto loadedSpin = DB_DailySpin::E_Default();
    EXPECT_EQ(loadedSpin->CurrentFreeSpinCount(), 1);
    EXPECT_EQ(loadedSpin->CurrentRewardedSpinCount(), 2);
    EXPECT_EQ(loadedSpin->LastFreeSpinTime(), collectTime);
    EXPECT_EQ(loadedSpin->LastRewardedSpinTime(), collectTime.AddDays(0.5));
    // The price is in no saved column, so the new instance must show its design value instead of
    // the 999 set before saving.
    EXPECT_NE(loadedSpin->SpinPrice(), 999);
    EXPECT_FLOAT_EQ(DB_DailyActivityReward::E_Default()->CurrentPlayTime(), 12.5f);
    EXPECT_TRUE(DB_DailyActivityRewardMileStone::GetEntity(milestone->Id())->IsCollected());
    EXPECT_TRUE(DB_Tutorial::GetEntity(tutorial->Id())->IsCompleted());
    const auto loadedStep = DB_TutorialStep::GetEntity(step->Id());
    EXPECT_TRUE(loadedStep->IsCompleted());
    // IsCompleted came back while IsShowing did not, although both were set to true on the same
    // row.
    EXPECT_FALSE(loadedStep->IsShowing());
    const auto loadedMission = DB_MissionData::GetEntity(mission->Id());
    EXPECT_EQ(loadedMission->CompletedAmount(), 3);
    EXPECT_TRUE(loadedMission->IsRewardCollected());
}

} // namespace
