/*
 * Guards the shipped design data that game code relies on without checking: rows reached by fixed
 * name, timings, chances, names, icon frames, camera and prefab references, and the player level
 * table. Each test walks the rows of a fresh database and compares them with limits written here,
 * without changing any row. Size checks come before indexing, and since a failed ASSERT leaves the
 * test, the rows after a broken one may go unreported until it is repaired.
 */
#include "support/GameWorldTest.h"

#include <DB_AdSettings.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_GameCamera.h>
#include <DB_GameSettings.h>
#include <DB_IconFrames.h>
#include <DB_Incremental.h>
#include <DB_MainPlaneStats.h>
#include <DB_PlayerLevel.h>
#include <DB_PlayerLevelExtraRewards.h>
#include <DB_PlayerLevelRewards.h>
#include <DB_PlayerProfile.h>
#include <DB_SharedPrefabs.h>
#include <DB_Stage.h>
#include <DB_StatsBase.h>
#include <db/Table.h>

#include <climits>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

using PlayerDesignRowsTest = GameWorldTest;

// The rows that readers reach by fixed name, spelled as they look them up.
TEST_F(PlayerDesignRowsTest, NamedRowsExist)
{
    const struct
    {
        const char* Table;
        std::vector<const char*> Rows;
    } cases[] = {
        {"AdSettings", {"Default"}},
        {"GameSettings", {"Default"}},
        {"MainPlaneStats", {"Default"}},
        {"PlayerProfile", {"Default"}},
        {"PlayerProgress", {"Default"}},
        {"PlayerSettings", {"Default"}},
        {"StatsBase", {"Default"}},
        {"StatsPlayer", {"Default"}},
        {"GameCamera", {"MainCamera", "WorldUICamera", "UICamera"}},
        {"PushNotificationSettings",
         {"OfflineEarnings", "ShopFreeItem", "DailySpin", "DailyLoginReward", "ShopAdWatchItem"}},
        {"SharedPrefabs",
         {"Tip", "Investor", "UnlockerChest", "VipPlane", "LootBoxPopupInventoryItem",
          "LotBooxPopupReceivedItem", "MainCharacterInventoryEquipmentItem", "MainCharacterInventoryItem",
          "MainCharacterInventoryItemUpgrade", "DirtyPrefab_Room"}},
    };
    auto& database = Db::GameDatabase::Instance();
    for (const auto& test : cases)
    {
        const Db::Table* table = database.FindTable(test.Table);
        ASSERT_NE(table, nullptr) << test.Table;
        // The count must match as well as the names, so an extra row fails too. Whoever adds a row
        // to one of these tables has to add its name to the list above.
        EXPECT_EQ(table->Count(), static_cast<int>(test.Rows.size())) << test.Table;
        for (const char* row : test.Rows)
            EXPECT_NE(table->RowByName(row), nullptr) << test.Table << "." << row;
    }
}

// Neither a debug console nor a free simulated store may ship switched on.
TEST_F(PlayerDesignRowsTest, ShippedSettingsKeepDevelopmentToolsOff)
{
    // Both settings rows are read as loaded, before anything could change them, so the values
    // checked are the ones a new installation starts with.
    const auto game = DB_GameSettings::E_Default();
    EXPECT_FALSE(game->IsDebugEnabled());
    EXPECT_FALSE(game->FakeInAppPurchaseEnabled());
    EXPECT_FALSE(DB_AdSettings::E_Default()->MediationDebuggerEnabled());
}

TEST_F(PlayerDesignRowsTest, ShippedTimingsArePositive)
{
    const auto game = DB_GameSettings::E_Default();
    const auto ads = DB_AdSettings::E_Default();
    const auto stats = DB_StatsBase::E_Default();
    // The braced list deduces a single element type, so every getter in it has to return float; an
    // integer setting needs a check of its own, as below. Zero fails as well as negative values.
    for (const float value :
         {game->CloudSaveInterval(), game->LocalSaveInterval(), game->BoostOfferPopupInterval(),
          game->OfflineEarningShowMinMinute(), ads->FirstInterstitialDelay(), ads->CooldownInterstitialTime(),
          stats->CustomerSpawnInterval(), stats->InvestorStartTime(), stats->InvestorSpawnCoolDown(),
          stats->InvestorStayDuration(), stats->OfflineEarningMaxMinute(), stats->QuestionStartTime(),
          stats->QuestionSpawnCoolDown(), stats->QuestionHideTime(), stats->CustomerWalkSpeed(),
          DB_MainPlaneStats::E_Default()->BaseMainPlaneSpeed()})
        EXPECT_GT(value, 0.0F);
    // Both factors are truncated before use: below 1 they would pay nothing.
    EXPECT_GE(stats->OfflineEarningRewardMultiplier(), 1.0F);
    EXPECT_GE(stats->InvestorRewardRate(), 1.0F);
    EXPECT_GE(game->DailyChallengeRewardMultiplier(), 1);
    // Both ends are allowed: 0 and 100 pass, while -1 and 101 fail.
    EXPECT_GE(stats->TipChance(), 0);
    EXPECT_LE(stats->TipChance(), 100);
    EXPECT_GE(stats->InvestorGemOfferChance(), 0);
    EXPECT_LE(stats->InvestorGemOfferChance(), 100);
}

// Guests pay only beyond the lobby (stage 0), and the start cash replaces the balance at every chapter's
// first start: it must buy the first floor of stage 1 in every chapter, or the hotel never earns.
TEST_F(PlayerDesignRowsTest, StartCashOpensTheFirstPayingFloorOfEveryChapter)
{
    const Db::BigInteger startCash = DB_StatsBase::E_Default()->StageStartCash();
    for (const auto& chapter : DB_Chapter::FindEntities())
    {
        SCOPED_TRACE(chapter->name());
        const auto stages = chapter->FillStage();
        // Index 1 is read next, so a chapter needs the lobby and at least one more stage. The two
        // emptiness checks below protect the reads of index 0 in the same way.
        ASSERT_GE(stages.size(), 2U);
        const auto floors = stages[1]->FillCentralAirport();
        ASSERT_FALSE(floors.empty());
        const auto levels = floors[0]->FillIncremental();
        ASSERT_FALSE(levels.empty());
        // Equal is enough: a start cash of exactly the first level's cost still buys the floor.
        EXPECT_GE(startCash, levels[0]->Cost());
    }
}

// The name editor accepts 3 to 10 ASCII letters, digits and underscores; the shipped names must pass it.
TEST_F(PlayerDesignRowsTest, ShippedNamesPassTheNameRules)
{
    // Length and character set are tested together: "Runner" passes with six letters, while "Al"
    // is too short and "Big Plane" fails on its space.
    const std::regex rule("^[a-zA-Z0-9_]{3,10}$");
    EXPECT_TRUE(std::regex_match(DB_PlayerProfile::E_Default()->PlayerName(), rule));
    EXPECT_TRUE(std::regex_match(DB_MainPlaneStats::E_Default()->MainPlaneName(), rule));
}

TEST_F(PlayerDesignRowsTest, OneUnlockedIconFrameIsInUse)
{
    const auto frames = DB_PlayerProfile::E_Default()->IconFrames();
    // The relation is an optional list, so it must hold a value before the loop dereferences it.
    ASSERT_TRUE(frames.has_value());
    int inUse = 0;
    std::set<std::string> names;
    for (const auto& frame : *frames)
    {
        SCOPED_TRACE(frame->name());
        EXPECT_TRUE(names.insert(frame->name()).second);
        EXPECT_TRUE(frame->Icon().Path.starts_with("icon/"));
        // Unlocked frames may lie unused, but a frame in use must be unlocked. Counting over the
        // whole list catches both no frame in use and several at once.
        if (frame->IsUsing())
        {
            ++inUse;
            EXPECT_TRUE(frame->IsUnlocked());
        }
    }
    EXPECT_EQ(inUse, 1);
    EXPECT_GT(frames->size(), 1U);
}

TEST_F(PlayerDesignRowsTest, CamerasAndTemplatesCarryTheirReferences)
{
    std::set<Db::DatabaseId> cameraIds;
    for (const auto& camera : DB_GameCamera::FindEntities())
    {
        // The stored id is read from the column by row index, so the test looks at the reference
        // itself and needs no camera object behind it.
        const Db::DatabaseId& id = DB_GameCamera::Col_Camera().GetId(camera->Index());
        EXPECT_FALSE(id.IsEmpty()) << camera->name();
        cameraIds.insert(id);
    }
    // The set drops repeated ids: three rows of which two share a camera leave only 2 entries and
    // fail here, though each id on its own is filled.
    EXPECT_EQ(cameraIds.size(), 3U);
    for (const auto& prefab : DB_SharedPrefabs::FindEntities())
        EXPECT_TRUE(prefab->Prefab().Path.starts_with("prefab/")) << prefab->name();
}

// Level L is the number of thresholds reached, so the thresholds must rise from 0 and fit the
// 32-bit level columns; the rewards stored with a level are paid on reaching the next one.
TEST_F(PlayerDesignRowsTest, PlayerLevelsRiseFromZeroWithinThirtyTwoBits)
{
    const int count = DB_PlayerLevel::CountEntities();
    // The lower bound also ensures that row 0 exists before it is read.
    ASSERT_GE(count, 30);
    ASSERT_LE(count, 50);
    EXPECT_EQ(DB_PlayerLevel::GetEntity(0)->XP(), 0);
    // Starts at 1 because each row is compared with the one before. The rise has to be strict:
    // with thresholds 0, 10, 10 an amount of 10 reaches three of them at once, so the player would
    // go from level 1 to level 3 and never be at level 2.
    for (int index = 1; index < count; ++index)
    {
        const auto level = DB_PlayerLevel::GetEntity(index);
        EXPECT_GT(level->XP(), DB_PlayerLevel::GetEntity(index - 1)->XP()) << level->name();
        EXPECT_LE(level->XP(), INT32_MAX) << level->name();
    }
}

TEST_F(PlayerDesignRowsTest, EveryLevelButTheLastPaysCurrenciesOnTheLevelUpScreen)
{
    // The limit applies to each list separately, so a level may carry up to three rewards and
    // three extra rewards.
    constexpr std::size_t kRewardFrames = 3;
    const int count = DB_PlayerLevel::CountEntities();
    for (int index = 0; index < count; ++index)
    {
        const auto level = DB_PlayerLevel::GetEntity(index);
        SCOPED_TRACE(level->name());
        const auto rewards = level->FillRewards();
        const auto extras = level->FillExtraRewards();
        // Row index holds what is paid on leaving level index + 1. With 30 rows, indices 0 to 28
        // must pay, and index 29 belongs to the top level, which nobody leaves, so its lists must
        // be empty.
        if (index == count - 1)
        {
            EXPECT_TRUE(rewards.empty() && extras.empty()) << "the last level's rewards are never paid";
            continue;
        }
        EXPECT_FALSE(rewards.empty());
        EXPECT_FALSE(extras.empty());
        EXPECT_LE(rewards.size(), kRewardFrames);
        EXPECT_LE(extras.size(), kRewardFrames);
        // Taking the base row type lets one check serve both reward tables. The ASSERT inside
        // leaves only the lambda, so a reward without a target is reported and the remaining
        // rewards are still checked. The target counts as a currency when a currency row has the
        // same name.
        const auto check = [](const Db::TableRow& _reward, const std::shared_ptr<DB_ViewReward>& _what,
                              const Db::BigInteger& _amount)
        {
            ASSERT_NE(_what, nullptr) << _reward.Name();
            EXPECT_NE(DB_Currency::GetEntity(_what->name()), nullptr) << _reward.Name();
            EXPECT_GT(_amount, 0) << _reward.Name();
        };
        for (const auto& reward : rewards)
            check(*reward, reward->Reward(), reward->Amount());
        for (const auto& reward : extras)
            check(*reward, reward->Reward(), reward->Amount());
    }
}

} // namespace
