/*
 * Checks the progress, statistics and speed values that the database rows compute when they are
 * read. The tests write the input rows (indices, login time, stars, vault items, boosts,
 * equipment, cards), then read the computed column and compare it with a value worked out by hand.
 * Most tests walk a table of cases against one database, so a case either overwrites what the last
 * one set, removes the added rows, or uses a kind of row that no other case touches.
 */
#include "support/HotelDbTest.h"

#include "core/utilities/LocalNow.h"

#include <DB_CurrencyBalance.h>
#include <DB_MainPlaneStats.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <DB_PlayerLevel.h>
#include <DB_StatsBase.h>

#include <chrono>

namespace
{

using ProgressColumnsTest = HotelDbTest;

// A stage as (chapter index, stage index); -1, -1 for none.
struct StageAt
{
    int Chapter = -1;
    int Stage = -1;
};

// Turns the table's indices into a row that can be compared with what a reference's ToRow() gives.
// Only a negative chapter means "none"; the stage index is passed on as it is.
Db::RowPtr RowOf(StageAt _at)
{
    if (_at.Chapter < 0)
        return nullptr;
    return HotelDbTest::StageOf(DB_Chapter::GetEntity(_at.Chapter), _at.Stage);
}

Db::RowPtr ChapterRow(int _index)
{
    return _index < 0 ? nullptr : Db::RowPtr(DB_Chapter::GetEntity(_index));
}

TEST_F(ProgressColumnsTest, ChapterAndStageFollowTheTwoIndices)
{
    // With four stages in the first chapter, index 3 is the last one, so the next stage is the
    // first of chapter 1. Index 4 is one past the end: there is no current stage, yet the next one
    // is still {1, 0}. In the last chapter there is nothing to move on to.
    const struct
    {
        const char* Name;
        int ChapterIndex, StageIndex;
        int CurrentChapter, NextChapter;
        StageAt CurrentStage, NextStage;
    } cases[] = {
        {"first stage", 0, 0, 0, 1, {0, 0}, {0, 1}},
        {"last stage of the first chapter", 0, 3, 0, 1, {0, 3}, {1, 0}},
        {"stage index at the stage count", 0, 4, 0, 1, {}, {1, 0}},
        {"last stage of the last chapter", 1, 4, 1, -1, {1, 4}, {}},
        {"chapter index beyond the chapters", 2, 0, -1, -1, {}, {}},
    };
    // The table is written for two chapters of four and five stages. If the shipped data changes
    // shape, the test stops here instead of failing case by case.
    ASSERT_EQ(DB_Chapter::CountEntities(), 2);
    ASSERT_EQ(DB_Chapter::E_Chapter1()->Stage()->size(), 4u);
    ASSERT_EQ(DB_Chapter::E_Chapter2()->Stage()->size(), 5u);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        Progress().SetCurrentChapterIndex(test.ChapterIndex);
        Progress().SetCurrentStageIndex(test.StageIndex);
        EXPECT_EQ(Progress().CurrentChapter().ToRow(), ChapterRow(test.CurrentChapter));
        EXPECT_EQ(Progress().NextChapter().ToRow(), ChapterRow(test.NextChapter));
        EXPECT_EQ(Progress().CurrentStage().ToRow(), RowOf(test.CurrentStage));
        EXPECT_EQ(Progress().NextStage().ToRow(), RowOf(test.NextStage));
    }
}

TEST_F(ProgressColumnsTest, CurrentDayCountsWholeDaysSinceTheFirstLogin)
{
    using std::chrono::hours;
    using std::chrono::minutes;
    // Part days are dropped: 23 h 59 min is still day 0 and 47 h is day 1. The last case puts the
    // login five hours ahead of the clock, which reads as day 0 and not as a negative day.
    const struct
    {
        std::chrono::minutes Ago;
        int Day;
    } cases[] = {{minutes(0), 0}, {hours(23) + minutes(59), 0}, {hours(24), 1}, {hours(47), 1},
                 {hours(48), 2},  {hours(24 * 30), 30},         {-hours(5), 0}};
    // Read once, so that every age in the table is measured from the same moment.
    const Db::DateTime now = QF::Core::Utilities::LocalNow();
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Ago.count());
        Progress().SetFirstLoginTime(now.AddMinutes(-static_cast<double>(test.Ago.count())));
        EXPECT_EQ(Progress().CurrentDay(), test.Day);
    }
    // Unset until the first launch stamps it (the analytics step reads it before the save loads): no day yet,
    // not the days since 0001-01-01.
    Progress().SetFirstLoginTime(Db::DateTime());
    EXPECT_EQ(Progress().CurrentDay(), 0);
    // The day moves on with the clock, not with a stored value.
    Progress().SetFirstLoginTime(now);
    // 25 hours make one whole day and an hour over, while the stored login time stays as it was.
    Advance(hours(25));
    EXPECT_EQ(Progress().CurrentDay(), 1);
}

TEST_F(ProgressColumnsTest, PlayerLevelCountsTheThresholdsTheStarsReach)
{
    const int levels = DB_PlayerLevel::CountEntities();
    // The "exactly level 2" case reads xp(2) as its next threshold, which needs a third level.
    ASSERT_GE(levels, 3);
    const auto xp = [](int _index) { return DB_PlayerLevel::GetEntity(_index)->XP(); };
    ASSERT_EQ(xp(0), 0);
    // The level is the number of thresholds at or below the star count, so reaching one exactly
    // counts and one star less does not. On the last level there is no next threshold and the
    // column reads -1, however many stars there are.
    const struct
    {
        const char* Name;
        Db::BigInteger Stars;
        int Level;
        Db::BigInteger LevelXp, NextXp;
    } cases[] = {
        {"no stars", 0, 1, 0, xp(1)},
        {"one short of level 2", xp(1) - 1, 1, 0, xp(1)},
        {"exactly level 2", xp(1), 2, xp(1), xp(2)},
        {"exactly the last level", xp(levels - 1), levels, xp(levels - 1), -1},
        {"beyond the last level", xp(levels - 1) * 10, levels, xp(levels - 1), -1},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        DB_CurrencyBalance::E_Star()->SetAmount(test.Stars);
        EXPECT_EQ(Progress().CurrentPlayerLevel(), test.Level);
        EXPECT_EQ(Progress().CurrentPlayerLevelXp(), test.LevelXp);
        EXPECT_EQ(Progress().NextPlayerLevelXp(), test.NextXp);
    }
    // Below the first threshold: level 0, whose threshold reads 0.
    DB_PlayerLevel::GetEntity(0)->SetXP(5);
    // The shipped first threshold is 0, which no count from zero up can miss, hence the raise to 5
    // above. Four stars then reach no threshold, and 5 is the next one.
    DB_CurrencyBalance::E_Star()->SetAmount(4);
    EXPECT_EQ(Progress().CurrentPlayerLevel(), 0);
    EXPECT_EQ(Progress().CurrentPlayerLevelXp(), 0);
    EXPECT_EQ(Progress().NextPlayerLevelXp(), 5);
}

TEST_F(ProgressColumnsTest, StatisticsTakeTheirVaultEffect)
{
    auto& base = *DB_StatsBase::E_Default();
    auto& stats = *DB_StatsPlayer::E_Default();
    // An effect either replaces the base or multiplies it. Tip chance reads 2 for an effect of
    // 2.9, whatever the base of 10, while walk speed keeps its fraction at 3.5. Tip rate gives 0.5
    // * 2.9 = 1.45. Each case needs a kind of its own, because the vault items of earlier cases
    // stay in the database.
    const struct
    {
        const char* Name;
        eVaultItemEffectType Kind;
        std::function<void()> SetBase;
        std::function<float()> Read;
        float Base;
        double Effect;
        float WithEffect;
    } cases[] = {
        {"tip chance, truncated in place of the base", eVaultItemEffectType::TipChance,
         [&] { base.SetTipChance(10); }, [&] { return static_cast<float>(stats.TipChance()); }, 10.0f, 2.9,
         2.0f},
        {"gem offer chance, truncated in place of the base", eVaultItemEffectType::InvestorGemOfferChance,
         [&] { base.SetInvestorGemOfferChance(20); }, [&] { return stats.InvestorGemOfferChance(); }, 20.0f,
         30.7, 30.0f},
        {"guest walk speed, in place of the base", eVaultItemEffectType::CustomerWalkSpeed,
         [&] { base.SetCustomerWalkSpeed(2.0f); }, [&] { return stats.CustomerWalkSpeed(); }, 2.0f, 3.5,
         3.5f},
        {"tip rate, times the base", eVaultItemEffectType::TipRate, [&] { base.SetTipRate(0.5f); },
         [&] { return stats.TipRate(); }, 0.5f, 2.9, 1.45f},
        {"investor reward rate, times the base", eVaultItemEffectType::InvestorRewardRate,
         [&] { base.SetInvestorRewardRate(5.0f); }, [&] { return stats.InvestorRewardRate(); }, 5.0f, 2.0,
         10.0f},
        {"offline cap, times the base", eVaultItemEffectType::OfflineEarningMaxMinute,
         [&] { base.SetOfflineEarningMaxMinute(120.0f); }, [&] { return stats.OfflineEarningMaxMinute(); },
         120.0f, 1.5, 180.0f},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        test.SetBase();
        // Read before any item is added, which also shows that no shipped item of this kind is
        // already in effect.
        EXPECT_FLOAT_EQ(test.Read(), test.Base);
        AddVaultItem(test.Kind, test.Effect, false);
        EXPECT_FLOAT_EQ(test.Read(), test.Base) << "a locked vault item counts for nothing";
        AddVaultItem(test.Kind, test.Effect);
        EXPECT_FLOAT_EQ(test.Read(), test.WithEffect);
        // Twice the effect makes a wrong pick visible: if the later or the larger item won, the
        // tip rate would read 2.9 instead of 1.45.
        AddVaultItem(test.Kind, test.Effect * 2);
        EXPECT_FLOAT_EQ(test.Read(), test.WithEffect) << "only the first unlocked item of the kind counts";
    }
}

TEST_F(ProgressColumnsTest, AVaultItemWithoutCurrentUpgradeHidesLaterItemsOfItsKind)
{
    DB_StatsBase::E_Default()->SetTipRate(0.5f);
    // This item has an effect kind but no upgrade to take a value from. While locked it is passed
    // over and the second item gives 0.5 * 4 = 2. Once unlocked it is the first of its kind, the
    // search goes no further, and the base of 0.5 is read.
    const auto first =
        DB_VaultItem::NewEntity([](DB_VaultItem& _row) { _row.SetEffect(eVaultItemEffectType::TipRate); });
    AddVaultItem(eVaultItemEffectType::TipRate, 4.0);
    EXPECT_FLOAT_EQ(DB_StatsPlayer::E_Default()->TipRate(), 2.0f) << "the first item is locked";
    UnlockVaultItem(first);
    EXPECT_FLOAT_EQ(DB_StatsPlayer::E_Default()->TipRate(), 0.5f);
}

TEST_F(ProgressColumnsTest, TotalCashProfitMultipliesBoostsEquipmentAndRating)
{
    // The result is boosts times equipment times rating, held at 1 or more: 2 * 1.5 * 1.2 = 3.6.
    // Item profits are summed first, and a sum of 0.8 or 1 has 1 added, while 1.5 is used as it
    // is.
    const struct
    {
        const char* Name;
        std::vector<float> CashBoosts;
        std::vector<float> ItemProfits;
        float RatingPercent;
        float Expected;
    } cases[] = {
        {"nothing", {}, {}, 0.0f, 1.0f},
        {"an item of profit 1 counts as 2", {}, {1.0f}, 0.0f, 2.0f},
        {"an item of profit 1.5", {}, {1.5f}, 0.0f, 1.5f},
        {"items summing to 0.8 count as 1.8", {}, {0.4f, 0.4f}, 0.0f, 1.8f},
        {"cash boosts multiply", {2.0f, 3.0f}, {}, 0.0f, 6.0f},
        {"never below 1", {0.5f}, {}, 0.0f, 1.0f},
        {"rating 20 percent", {}, {}, 20.0f, 1.2f},
        {"all together", {2.0f}, {1.5f}, 20.0f, 3.6f},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Without this the boosts 2 and 3 of one case would still multiply the next.
        RemoveFixtureRows();
        SetRatingProfit(test.RatingPercent);
        for (const float boost : test.CashBoosts)
            ActivateBoost(DB_BoostType::E_CashProfit(), boost);
        // Active in every case, to show that a boost of another type stays out of the cash
        // product.
        ActivateBoost(DB_BoostType::E_PlaneSpeed(), 5.0f);
        int slot = 0;
        for (const float profit : test.ItemProfits)
            Equip(slot++, profit);
        EXPECT_FLOAT_EQ(DB_StatsPlayer::E_Default()->TotalCashBoostProfit(), test.Expected);
    }
}

TEST_F(ProgressColumnsTest, TheRatingPaysEveryBandHoldingTheCurrentChaptersRating)
{
    // Silences the shipped bands, so that only the two set up below can pay.
    DB_RateData::ForEachEntity([](DB_RateData& _band) { _band.SetProfitValue(0.0f); });
    const auto bands = DB_RateData::FindEntities();
    ASSERT_GE(bands.size(), 2u);
    bands[0]->SetMinMaxValue({0.0f, 2.0f});
    bands[0]->SetProfitValue(10.0f);
    bands[1]->SetMinMaxValue({2.0f, 5.0f});
    bands[1]->SetProfitValue(40.0f);
    const auto chapter = DB_Chapter::E_Chapter1();
    // Both bands include their ends and share the edge at 2, so a rating of 2 is paid by both: 10
    // + 40 = 50 percent, or 1.5.
    const struct
    {
        float Rating;
        float Expected;
    } cases[] = {{1.0f, 1.1f}, {2.0f, 1.5f}, {3.0f, 1.4f}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Rating);
        chapter->SetRateValue(test.Rating);
        EXPECT_FLOAT_EQ(DB_StatsPlayer::E_Default()->TotalCashBoostProfit(), test.Expected);
    }
    // Chapter1 still holds the rating of 3 from the last case, which would pay 1.4 if it were
    // counted.
    Progress().SetCurrentChapterIndex(5);
    EXPECT_FLOAT_EQ(DB_StatsPlayer::E_Default()->TotalCashBoostProfit(), 1.0f)
        << "no current chapter, no rating";
}

// Gives each test one shipped worker whose type has a base speed of 2. When the assertion in SetUp
// fails, googletest skips the test body, so the tests use m_Worker without checking it.
class WorkerSpeedTest : public HotelDbTest
{
protected:
    void SetUp() override
    {
        HotelDbTest::SetUp();
        m_Worker = DB_Plane::GetEntity("C1_Worker1");
        ASSERT_NE(m_Worker, nullptr);
        m_Worker->Type()->SetBaseSpeed(2.0f);
    }

    DB_Plane::Ptr m_Worker;
};

TEST_F(WorkerSpeedTest, PlaneSpeedCardsOfTheWorkersStageNamingItsTypeAdd)
{
    EXPECT_FLOAT_EQ(m_Worker->CurrentSpeed(), 2.0f);
    const auto stage = m_Worker->Stage();
    const auto planeSpeed = DB_StageUpgradeType::E_PlaneSpeed();
    AddCard(stage, planeSpeed, 0.5f, {m_Worker->Type()});
    EXPECT_FLOAT_EQ(m_Worker->CurrentSpeed(), 3.0f);

    // Each of these four cards misses exactly one condition, so any one of them being counted
    // would raise the speed above 3.
    AddCard(stage, planeSpeed, 0.5f, {m_Worker->Type()}, false);
    AddCard(stage, planeSpeed, 0.5f, {DB_PlaneType::E_PlaneType3_4()});
    AddCard(stage, DB_StageUpgradeType::E_Profit(), 0.5f, {m_Worker->Type()});
    AddCard(StageOf(DB_Chapter::E_Chapter1(), 1), planeSpeed, 0.5f, {m_Worker->Type()});
    EXPECT_FLOAT_EQ(m_Worker->CurrentSpeed(), 3.0f) << "unused, other type, other card type, other stage";

    // Card, boost and extra speed add up in one factor instead of multiplying each other: (1 +
    // 0.5) + 1 + 0.5 = 3, times the base of 2, gives 6.
    m_Worker->Type()->SetExtraSpeed(0.5f);
    ActivateBoost(DB_BoostType::E_PlaneSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(m_Worker->CurrentSpeed(), (1.5f + 1.0f + 0.5f) * 2.0f);
}

TEST_F(WorkerSpeedTest, EquippedWorkerWalkBuffsCompoundSlotBySlot)
{
    // The percentages form a running total, and each slot multiplies by the total so far: 10 gives
    // 1.1, then 10 + 5 gives 1.15. The 50 is the main character's buff and leaves the worker's
    // speed alone.
    Equip(0, 0.0f, {50.0f}, {10.0f});
    Equip(1, 0.0f, {}, {5.0f});
    EXPECT_FLOAT_EQ(m_Worker->CurrentSpeed(), 2.0f * 1.1f * 1.15f);
    Equip(2, 0.0f);
    EXPECT_FLOAT_EQ(m_Worker->CurrentSpeed(), 2.0f * 1.1f * 1.15f * 1.15f)
        << "a slot without walk buff repeats the total";
}

TEST_F(WorkerSpeedTest, AWorkerWithoutTypeStandsAndOneWithoutStageKeepsItsBaseSpeed)
{
    ActivateBoost(DB_BoostType::E_PlaneSpeed(), 1.0f);
    // It has a type but no stage. The active boost would double its speed to 4 if it applied.
    const auto loose = DB_Plane::NewEntity([this](DB_Plane& _row) { _row.SetType(m_Worker->Type()); });
    EXPECT_FLOAT_EQ(loose->CurrentSpeed(), 2.0f);
    m_Worker->SetType(nullptr);
    EXPECT_FLOAT_EQ(m_Worker->CurrentSpeed(), 0.0f);
}

TEST_F(ProgressColumnsTest, MainCharacterSpeedTakesCharacterBuffsAndPlaneSpeedBoosts)
{
    auto& stats = *DB_MainPlaneStats::E_Default();
    stats.SetBaseMainPlaneSpeed(2.0f);
    EXPECT_FLOAT_EQ(stats.CurrentMainPlaneSpeed(), 2.0f);
    // Only the first list, 10 percent, counts here; the 40 is for workers.
    Equip(0, 0.0f, {10.0f}, {40.0f});
    EXPECT_FLOAT_EQ(stats.CurrentMainPlaneSpeed(), 2.2f);
    // The two speed boosts add to 1 + 1 + 0.5 = 2.5, where compounding would give 3. The cash
    // boost is ignored.
    ActivateBoost(DB_BoostType::E_PlaneSpeed(), 1.0f);
    ActivateBoost(DB_BoostType::E_PlaneSpeed(), 0.5f);
    ActivateBoost(DB_BoostType::E_CashProfit(), 7.0f);
    EXPECT_FLOAT_EQ(stats.CurrentMainPlaneSpeed(), 2.2f * 2.5f);
}

} // namespace
