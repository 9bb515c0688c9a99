#include "../hotel/HotelDbTest.h"

#include "game/progress/LocalNow.h"

#include <DB_CurrencyBalance.h>
#include <DB_PlayerLevel.h>
#include <DB_StatsBase.h>
#include <engine/Random.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{

using PlayerColumnsTest = HotelDbTest;

Db::BigInteger IncomePerMinute()
{
    return DB_StatsPlayer::E_Default()->OfflineEarningRewardPerMinute().ToBigInteger();
}

// With the device clock set before the first start the day counts backwards, in whole days.
TEST_F(PlayerColumnsTest, CurrentDayBeforeTheFirstLoginCountsBackwards)
{
    using std::chrono::hours;
    using std::chrono::minutes;
    const struct
    {
        minutes Before;
        int Day;
    } cases[] = {{hours(23) + minutes(59), 0}, {hours(24), -1}, {hours(36), -1}, {hours(48), -2}};
    const Db::DateTime now = QF::Game::Components::PlayerProgress::LocalNow();
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Before.count());
        Progress().SetFirstLoginTime(now.AddMinutes(static_cast<double>(test.Before.count())));
        EXPECT_EQ(Progress().CurrentDay(), test.Day);
    }
}

// A rise to level L pays what the row at index L - 2 stores, the row of the level just left, also when
// one addition passes several levels.
TEST_F(PlayerColumnsTest, ALevelUpPaysTheRowOfTheLevelJustBelow)
{
    const int last = DB_PlayerLevel::CountEntities();
    const auto xp = [](int _level) { return DB_PlayerLevel::GetEntity(_level - 1)->XP(); };
    const struct
    {
        int From, To;
    } cases[] = {{1, 2}, {3, 5}, {last - 1, last}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.To);
        const auto star = DB_CurrencyBalance::E_Star();
        star->SetAmount(xp(test.From));
        ASSERT_EQ(Progress().CurrentPlayerLevel(), test.From);
        star->SetAmount(xp(test.To) + 1);
        const int level = Progress().CurrentPlayerLevel();
        ASSERT_EQ(level, test.To);
        const auto paying = DB_PlayerLevel::GetEntity(level - 2);
        EXPECT_EQ(paying->name(), "Level " + std::to_string(test.To - 1));
        EXPECT_FALSE(paying->FillRewards().empty());
    }
}

class IncomeEstimateTest : public HotelDbTest
{
protected:
    // Opens the first _count stages of chapter _chapter with first-floor prices _prices (level 0), the
    // others locked, and makes it the current chapter; no rating profit.
    void OpenStages(int _chapter, const std::vector<Db::BigInteger>& _prices)
    {
        SetRatingProfit(0.0f);
        Progress().SetCurrentChapterIndex(_chapter);
        Progress().SetCurrentStageIndex(0);
        const auto stages = DB_Chapter::GetEntity(_chapter)->FillStage();
        ASSERT_GE(stages.size(), _prices.size());
        for (std::size_t index = 0; index < stages.size(); ++index)
        {
            const bool open = index < _prices.size();
            stages[index]->SetIsLocked(!open);
            if (!open)
                continue;
            const auto floor = FloorOf(stages[index]);
            floor->SetCurrentIncrementalLevel(0);
            LevelOf(floor, 0)->SetPricePerMil(_prices[index]);
            ASSERT_EQ(PriceOf(*floor), _prices[index]);
        }
    }
};

TEST_F(IncomeEstimateTest, EveryGuestPaysTheFirstFloorsOfUpToThreeStagesTimesTheWholeMultiplier)
{
    const struct
    {
        const char* Name;
        int Guests;
        float Multiplier;
        double VaultRate; // 0: no vault item of the kind
        int Income;
    } cases[] = {
        {"one guest, multiplier 1", 1, 1.0f, 0.0, 40},
        {"two guests, multiplier 2", 2, 2.0f, 0.0, 160},
        {"multiplier 1.9 counts as 1", 1, 1.9f, 0.0, 40},
        {"base times vault rate 1.9 counts as 1", 1, 0.95f, 2.0, 40},
        {"multiplier below 1 pays nothing", 3, 0.9f, 0.0, 0},
        {"no guest yet", 0, 1.0f, 0.0, 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        Reload();
        OpenStages(0, {10, 30});
        SetGuests(test.Guests);
        DB_StatsBase::E_Default()->SetOfflineEarningRewardMultiplier(test.Multiplier);
        if (test.VaultRate > 0.0)
            AddVaultItem(eVaultItemEffectType::OfflineEarningRewardRate, test.VaultRate);
        EXPECT_EQ(IncomePerMinute(), test.Income);
    }
}

TEST_F(IncomeEstimateTest, WithoutACurrentChapterThereIsNoIncome)
{
    OpenStages(0, {10, 30});
    SetGuests(5);
    Progress().SetCurrentChapterIndex(DB_Chapter::CountEntities());
    EXPECT_EQ(IncomePerMinute(), 0);
}

// Prices 1, 10^3, 10^6 ... keep each stage's count of payments apart in the digits of the sum.
TEST_F(IncomeEstimateTest, WithFiveStagesEachGuestPaysThreeDifferentOnesAtRandom)
{
    constexpr int kStages = 5;
    std::vector<Db::BigInteger> prices{1};
    while (prices.size() < kStages)
        prices.push_back(prices.back() * 1000);
    OpenStages(1, prices);
    const auto counts = [](const Db::BigInteger& _sum)
    {
        std::vector<int> result;
        Db::BigInteger rest = _sum;
        for (int stage = 0; stage < kStages; ++stage)
        {
            const Db::BigInteger digits = rest % 1000;
            result.push_back(static_cast<int>(digits.get_si()));
            rest /= 1000;
        }
        return result;
    };

    SetGuests(1);
    Engine::Random::InitState(7);
    const Db::BigInteger one = IncomePerMinute();
    int chosen = 0;
    for (const int count : counts(one))
    {
        EXPECT_LE(count, 1);
        chosen += count;
    }
    EXPECT_EQ(chosen, 3);
    Engine::Random::InitState(7);
    EXPECT_EQ(IncomePerMinute(), one) << "the same seed draws the same stages";

    constexpr int kGuests = 200;
    SetGuests(kGuests);
    int payments = 0;
    for (const int count : counts(IncomePerMinute()))
    {
        EXPECT_GT(count, 0) << "every stage is drawn sometimes";
        EXPECT_LE(count, kGuests) << "a guest pays each stage at most once";
        payments += count;
    }
    EXPECT_EQ(payments, 3 * kGuests);
}

} // namespace
