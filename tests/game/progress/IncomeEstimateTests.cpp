#include "support/HotelDbTest.h"

#include "game/progress/CalculateOfflineEarningRewardPerMinute.h"

#include <DB_StatsBase.h>
#include <engine/Random.h>

#include <algorithm>
#include <optional>

namespace
{

// Chapter1 with the rating paying nothing (total cash profit 1) and first-floor prices set per stage.
class IncomeEstimateTest : public HotelDbTest
{
protected:
    void SetUp() override
    {
        HotelDbTest::SetUp();
        SetRatingProfit(0.0f);
        DB_StatsBase::E_Default()->SetOfflineEarningRewardMultiplier(1.0f);
    }

    // Unlocks the first _count stages of Chapter1 (at level 0) and gives their first floors _prices.
    static void OpenStages(const std::vector<int>& _prices)
    {
        const auto chapter = DB_Chapter::E_Chapter1();
        for (std::size_t i = 0; i < _prices.size(); ++i)
        {
            const auto stage = StageOf(chapter, static_cast<int>(i));
            stage->SetIsLocked(false);
            const auto floor = FloorOf(stage);
            floor->SetCurrentIncrementalLevel(0);
            LevelOf(floor, 0)->SetPricePerMil(_prices[i]);
        }
    }

    static Db::BigInteger Estimate()
    {
        return DB_StatsPlayer::E_Default()->OfflineEarningRewardPerMinute().ToBigInteger();
    }
};

TEST_F(IncomeEstimateTest, GuestsTimesPriceTimesTheWholeMultiplier)
{
    const struct
    {
        const char* Name;
        int Guests;
        float Multiplier;
        std::optional<double> Vault;
        int Expected;
    } cases[] = {
        {"five guests, multiplier 1.5 counts as 1", 5, 1.5f, {}, 50},
        {"multiplier below 1", 5, 0.9f, {}, 0},
        {"no guest", 0, 1.5f, {}, 0},
        {"vault 2.5 times 1", 5, 1.0f, 2.5, 100},
        {"vault 2 times 0.6", 5, 0.6f, 2.0, 50},
    };
    OpenStages({10});
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        RemoveFixtureRows();
        SetGuests(test.Guests);
        DB_StatsBase::E_Default()->SetOfflineEarningRewardMultiplier(test.Multiplier);
        if (test.Vault)
            AddVaultItem(eVaultItemEffectType::OfflineEarningRewardRate, *test.Vault);
        EXPECT_EQ(Estimate(), test.Expected);
    }
}

// The offer at a chapter start draws with the chapter's guests while they are only starting to arrive.
TEST_F(IncomeEstimateTest, AReadWithAMinimumCountsAtLeastItsGuestsAndOnlyThatRead)
{
    using QF::Game::Components::PlayerProgress::OfflineEarningRewardPerMinute;
    OpenStages({10});
    const struct
    {
        const char* Name;
        int Alive;
        int Minimum;
        int Expected;
    } cases[] = {
        {"none alive yet", 0, 8, 80},
        {"more alive than the minimum", 10, 8, 100},
        {"no guests in the chapter", 2, 0, 20},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        SetGuests(test.Alive);
        EXPECT_EQ(OfflineEarningRewardPerMinute(*DB_StatsPlayer::E_Default(), test.Minimum), test.Expected);
        EXPECT_EQ(Estimate(), 10 * test.Alive) << "a plain read counts the guests alive";
    }
}

TEST_F(IncomeEstimateTest, NothingWithoutACurrentChapter)
{
    OpenStages({10});
    SetGuests(5);
    Progress().SetCurrentChapterIndex(7);
    EXPECT_EQ(Estimate(), 0);
}

TEST_F(IncomeEstimateTest, UpToThreeUnlockedStagesAllPayForEveryGuest)
{
    OpenStages({1, 10, 100});
    LevelOf(FloorOf(StageOf(DB_Chapter::E_Chapter1(), 3)), 0)->SetPricePerMil(1000);
    SetGuests(4);
    EXPECT_EQ(Estimate(), 4 * 111) << "the locked fourth stage pays nothing";
    EXPECT_EQ(Estimate(), 4 * 111);
}

// From four unlocked stages each guest pays three different ones, drawn with the shared generator. With
// prices 1, 10, 100 and 1000, digit k of the estimate counts the guests that paid on stage k.
TEST_F(IncomeEstimateTest, FromFourStagesEachGuestPaysThreeDifferentOnes)
{
    constexpr int kGuests = 7;
    OpenStages({1, 10, 100, 1000});
    SetGuests(kGuests);
    Engine::Random::InitState(42);
    for (int read = 0; read < 3; ++read)
    {
        SCOPED_TRACE(read);
        const Db::BigInteger estimate = Estimate();
        ASSERT_LT(estimate, 10000);
        int stagesPaid = 0;
        for (int rest = static_cast<int>(estimate.get_si()); rest > 0; rest /= 10)
        {
            EXPECT_LE(rest % 10, kGuests) << "a stage was paid twice by one guest";
            stagesPaid += rest % 10;
        }
        EXPECT_EQ(stagesPaid, 3 * kGuests);
    }
}

} // namespace
