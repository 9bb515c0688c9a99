/*
 * Checks which columns the two save slots cover and that saving and loading them keeps their data
 * apart: "Default" carries the player's state, "Remote" the tunable settings. The first two tests
 * compare the slot schema as sets of table and column names. The other two write values, save one
 * slot to bytes, rebuild the database with Reload and load the bytes back. The rebuild has to come
 * between save and load, otherwise the values would still be in memory and the load would prove
 * nothing.
 */
#include "support/GameWorldTest.h"

#include <DB_CurrencyBalance.h>
#include <DB_IconFrames.h>
#include <DB_MainPlaneStats.h>
#include <DB_PlayerProfile.h>
#include <DB_PlayerProgress.h>
#include <DB_PlayerSettings.h>
#include <DB_StatsBase.h>
#include <db/ColumnKind.h>
#include <db/DateTime.h>
#include <db/Schema.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace
{

using Columns = std::set<std::pair<std::string, std::string>>;

// Flattens a slot's schema into table and column pairs. An unknown slot is recorded as a failure
// and yields an empty set, so the caller carries on but the test still fails. EXPECT is used since
// ASSERT cannot return from a function with a result.
Columns SlotColumns(std::string_view _slot)
{
    const Db::SlotSchema* slot = Db::GameDatabase::Instance().Schema().FindSlot(_slot);
    EXPECT_NE(slot, nullptr) << _slot;
    Columns columns;
    if (slot)
        for (const auto& table : slot->Tables)
            for (const auto& column : table.Columns)
                columns.emplace(table.Table, column);
    return columns;
}

using PlayerSlotsTest = GameWorldTest;

// A remote parameter must neither switch on a debug tool or the simulated store nor touch player state:
// the slot applied last would overwrite the other.
TEST_F(PlayerSlotsTest, RemoteHoldsNoSwitchOfDevelopmentToolsAndNothingOfDefault)
{
    const Columns remote = SlotColumns("Remote");
    const Columns local = SlotColumns("Default");
    for (const char* column : {"IsDebugEnabled", "FakeInAppPurchaseEnabled", "FakeStoreUIMode",
                               "IsRemoteConfigEnabled", "IAPProductIDPrefix"})
        EXPECT_EQ(remote.count({"GameSettings", column}), 0U) << column;
    EXPECT_EQ(remote.count({"AdSettings", "MediationDebuggerEnabled"}), 0U);
    // The slots must be disjoint; walking one set and looking each pair up in the other is enough
    // to find any overlap.
    for (const auto& entry : remote)
        EXPECT_EQ(local.count(entry), 0U) << entry.first << "." << entry.second << " is in both slots";
}

TEST_F(PlayerSlotsTest, DefaultHoldsEveryPlayerStateColumn)
{
    const Columns local = SlotColumns("Default");
    Columns expected = {{"CurrencyBalance", "Amount"},
                        {"MainPlaneStats", "MainPlaneName"},
                        {"PlayerProfile", "PlayerName"},
                        {"IconFrames", "IsUsing"},
                        {"IconFrames", "IsUnlocked"}};
    // Every stored column of these two tables is player state.
    for (const char* name : {"PlayerProgress", "PlayerSettings"})
    {
        const Db::TableSchema* table = Db::GameDatabase::Instance().Schema().FindTable(name);
        ASSERT_NE(table, nullptr);
        // The row name and kinds that are not stored are left out, because only stored values can
        // be expected in a saved slot.
        for (const auto& column : table->Columns)
            if (column.Kind != Db::eColumnKind::RowName && Db::IsStoredKind(column.Kind))
                expected.emplace(name, column.Name);
    }
    // Five pairs are listed by hand above, so the two tables contribute 17. A stored column added
    // to either one changes the total and fails here, which makes its author decide on saving it
    // and update the number.
    EXPECT_EQ(expected.size(), 22U);
    for (const auto& entry : expected)
        EXPECT_EQ(local.count(entry), 1U) << entry.first << "." << entry.second << " is not saved";
}

// Player state written before a save comes back after a rebuild from the asset; a local time stays local.
TEST_F(PlayerSlotsTest, DefaultRoundTripKeepsPlayerStateThroughARebuild)
{
    const Db::DateTime firstLogin = *Db::DateTime::FromParts(2026, 2, 27, 9, 30, 0, Db::eDateTimeKind::Local);
    // Thirty digits, more than a 64-bit integer or a double can hold exactly, so a save that
    // narrowed the amount would be noticed.
    const Db::BigInteger cash = Db::BigInt::FromString("123456789012345678901234567890");
    {
        // The block ends the life of these row handles before the rebuild; the checks afterwards
        // fetch their rows anew.
        const auto progress = DB_PlayerProgress::E_Default();
        progress->SetCurrentChapterIndex(1);
        progress->SetCurrentStageIndex(2);
        progress->SetFirstLoginTime(firstLogin);
        progress->SetPlayTimeMinute(12.5F);
        progress->SetShopCloudSaveWarningShown(true);
        DB_PlayerSettings::E_Default()->SetConversationIndex(2);
        DB_PlayerSettings::E_Default()->SetMusicVolume(-20.0F);
        DB_CurrencyBalance::E_Cash()->SetAmount(cash);
        DB_PlayerProfile::E_Default()->SetPlayerName("Tester_1");
        DB_MainPlaneStats::E_Default()->SetMainPlaneName("Runner");
        const auto frames = DB_PlayerProfile::E_Default()->FillIconFrames();
        ASSERT_GE(frames.size(), 3U);
        // Every frame is cleared first, so that the third is the only one in use whichever frame
        // the shipped data selects.
        for (const auto& frame : frames)
            frame->SetIsUsing(false);
        frames[2]->SetIsUnlocked(true);
        frames[2]->SetIsUsing(true);
    }
    const auto bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    Db::GameDatabase::Instance().Reload();
    // The shipped values must be back at this point, 0 instead of chapter 1 and 0 instead of the
    // large sum. Only then do the later matches show that the load restored them.
    ASSERT_EQ(DB_PlayerProgress::E_Default()->CurrentChapterIndex(), 0);
    ASSERT_EQ(DB_CurrencyBalance::E_Cash()->Amount(), 0);

    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", bytes, {"Remote"}));
    const auto progress = DB_PlayerProgress::E_Default();
    EXPECT_EQ(progress->CurrentChapterIndex(), 1);
    EXPECT_EQ(progress->CurrentStageIndex(), 2);
    EXPECT_EQ(progress->FirstLoginTime(), firstLogin);
    EXPECT_EQ(progress->FirstLoginTime().Kind(), Db::eDateTimeKind::Local);
    EXPECT_FLOAT_EQ(progress->PlayTimeMinute(), 12.5F);
    EXPECT_TRUE(progress->ShopCloudSaveWarningShown());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 2);
    EXPECT_FLOAT_EQ(DB_PlayerSettings::E_Default()->MusicVolume(), -20.0F);
    EXPECT_EQ(DB_CurrencyBalance::E_Cash()->Amount(), cash);
    EXPECT_EQ(DB_PlayerProfile::E_Default()->PlayerName(), "Tester_1");
    EXPECT_EQ(DB_MainPlaneStats::E_Default()->MainPlaneName(), "Runner");
    const auto frames = DB_PlayerProfile::E_Default()->FillIconFrames();
    // A count of one shows that cleared flags are restored too: if only set flags came back, a
    // different frame selected in the shipped data would be in use beside the third.
    EXPECT_EQ(
        std::count_if(frames.begin(), frames.end(), [](const auto& _frame) { return _frame->IsUsing(); }), 1);
    EXPECT_TRUE(frames[2]->IsUsing());
    EXPECT_TRUE(frames[2]->IsUnlocked());
}

// A remote configuration replaces tunables and leaves the player's balances alone.
TEST_F(PlayerSlotsTest, RemoteLoadReplacesTunablesAndPreservesPlayerState)
{
    // Both values go into the saved bytes; the rebuild then discards them in memory, so finding 42
    // and 777 again means they came from the slot.
    DB_StatsBase::E_Default()->SetTipChance(42);
    DB_StatsBase::E_Default()->SetStageStartCash(777);
    const auto remote = Db::GameDatabase::Instance().SaveSlot("Remote");
    Db::GameDatabase::Instance().Reload();
    // Set after the rebuild, which would otherwise discard it, and after the save. If loading the
    // remote slot reset the balances, this would read the shipped 50 instead of 999.
    DB_CurrencyBalance::E_Gem()->SetAmount(999);

    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Remote", remote, {"Default"}));
    EXPECT_EQ(DB_StatsBase::E_Default()->TipChance(), 42);
    EXPECT_EQ(DB_StatsBase::E_Default()->StageStartCash(), 777);
    EXPECT_EQ(DB_CurrencyBalance::E_Gem()->Amount(), 999);
}

} // namespace
