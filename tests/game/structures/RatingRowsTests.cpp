/*
 * These tests check the shipped rating rows themselves and change none of them. They pin the
 * counts and timings, then test the rules the game code leans on: each rating has a face and
 * exactly one profit band, each question has a guest of its kind and answers with usable rewards,
 * and verdicts exist for both signs. A failure here points at the data and not at the manager.
 */
#include "support/GameWorldTest.h"

#include <DB_Chapter.h>
#include <DB_FaceData.h>
#include <DB_NamePool.h>
#include <DB_QuestionButtons.h>
#include <DB_QuestionPool.h>
#include <DB_RateBubblePool.h>
#include <DB_RateData.h>
#include <DB_RateSystem.h>
#include <DB_Rewards.h>
#include <DB_StatsBase.h>

#include <set>

namespace
{

using RatingRowsTest = GameWorldTest;

// One rating configuration for every hotel, and the question loop's shipped timings.
TEST_F(RatingRowsTest, OneDefaultRowServesEveryChapterWithTheShippedTimings)
{
    // The other tests reach the configuration through the default row, so a second row would go
    // unnoticed there.
    ASSERT_EQ(DB_RateSystem::CountEntities(), 1);
    const auto system = DB_RateSystem::E_Default();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->FillFaceData().size(), 5U);
    EXPECT_EQ(system->FillRateData().size(), 5U);
    const auto questions = system->FillQuestionPool();
    EXPECT_EQ(questions.size(), 7U);
    std::size_t answers = 0;
    for (const auto& question : questions)
        answers += question->FillQuestionButtons().size();
    EXPECT_EQ(answers, 18U);
    const auto guests = system->FillNamePool();
    EXPECT_EQ(guests.size(), 8U);
    std::set<eRateCustomerType> kinds;
    for (const auto& guest : guests)
        kinds.insert(guest->RateCustomerType());
    // Comparing whole sets fails both on a kind without a guest and on a kind that is not listed
    // here.
    EXPECT_EQ(kinds,
              (std::set{eRateCustomerType::Customer, eRateCustomerType::Partner, eRateCustomerType::Object}));
    EXPECT_EQ(system->FillRateBubblePool().size(), 6U);

    const auto stats = DB_StatsBase::E_Default();
    EXPECT_FLOAT_EQ(stats->QuestionStartTime(), 30.0F);
    EXPECT_FLOAT_EQ(stats->QuestionSpawnCoolDown(), 90.0F);
    EXPECT_FLOAT_EQ(stats->QuestionHideTime(), 20.0F);
    ASSERT_EQ(DB_Chapter::CountEntities(), 2);
    // The default chapters all begin at the same rating of 3.
    DB_Chapter::ForEachEntity([](DB_Chapter& _chapter)
                              { EXPECT_FLOAT_EQ(_chapter.RateValue(), 3.0F) << _chapter.name(); });
}

// Both ends count as inside, the same rule that the manager's own range check follows.
bool InBand(const Db::Vector2& _band, float _rating)
{
    return _rating >= _band.x && _rating <= _band.y;
}

// Ratings move in steps of a tenth; the widget compares the rating rounded to one decimal.
TEST_F(RatingRowsTest, EveryRatingHasAFaceAndExactlyOneProfitBand)
{
    const auto system = DB_RateSystem::E_Default();
    ASSERT_NE(system, nullptr);
    const auto faces = system->FillFaceData();
    const auto bands = system->FillRateData();
    ASSERT_FALSE(faces.empty());
    ASSERT_FALSE(bands.empty());
    for (const auto& face : faces)
        EXPECT_FALSE(face->FaceSprite().Path.empty()) << face->name();

    // Starts below zero, so that a first band paying nothing still passes the comparison.
    float previousProfit = -1.0F;
    // Counting in whole tenths and dividing each time keeps rounding errors from piling up over
    // the 51 ratings from 0 to 5.
    for (int tenths = 0; tenths <= 50; ++tenths)
    {
        const float rating = static_cast<float>(tenths) / 10.0F;
        SCOPED_TRACE(rating);
        int facesHolding = 0;
        for (const auto& face : faces)
            facesHolding += InBand(face->MinMaxValue(), rating) ? 1 : 0;
        // Faces may overlap, because the lookup takes the first that fits. Profit bands may not,
        // because the percents of all that fit are added.
        EXPECT_GE(facesHolding, 1);
        // A rating on a shared band end would count both bands, and with a float's drift either of them.
        for (float drift : {-1e-4F, 1e-4F})
        {
            const float nearby = rating + drift;
            // Below 0 and above 5 there are no ratings, so the two outermost values are tested on
            // one side only.
            if (nearby < 0.0F || nearby > 5.0F)
                continue;
            int holding = 0;
            for (const auto& band : bands)
                holding += InBand(band->MinMaxValue(), nearby) ? 1 : 0;
            EXPECT_EQ(holding, 1) << nearby;
        }
        float profit = 0.0F;
        int holding = 0;
        for (const auto& band : bands)
            if (InBand(band->MinMaxValue(), rating))
            {
                ++holding;
                profit += band->ProfitValue();
            }
        // The drifted values miss a shared end that lies exactly on a tenth, since each falls on
        // one side of it; the exact rating catches it.
        EXPECT_EQ(holding, 1);
        EXPECT_GE(profit, previousProfit) << "a better rating never earns less";
        previousProfit = profit;
    }
}

TEST_F(RatingRowsTest, QuestionsHaveAnswersWithRewardsAndGuestsOfTheirKind)
{
    const auto system = DB_RateSystem::E_Default();
    ASSERT_NE(system, nullptr);
    const auto questions = system->FillQuestionPool();
    ASSERT_FALSE(questions.empty());

    // Collected before the questions are looked at, so that each question can be checked against
    // the kinds that have a guest.
    std::set<eRateCustomerType> withNames;
    for (const auto& guest : system->FillNamePool())
    {
        EXPECT_FALSE(guest->CustomerName().empty());
        EXPECT_FALSE(guest->CustomerIcon().Path.empty());
        withNames.insert(guest->RateCustomerType());
    }
    bool anyAdsAnswer = false;
    for (const auto& question : questions)
    {
        SCOPED_TRACE(question->name());
        EXPECT_FALSE(question->MainQuestion().empty());
        EXPECT_EQ(withNames.count(question->RateCustomerType()), 1U)
            << "a question needs a guest of its kind";
        const auto answers = question->FillQuestionButtons();
        EXPECT_GE(answers.size(), 2U);
        for (const auto& answer : answers)
        {
            // Adds the button's text to every failure message below it, next to the question's
            // name.
            SCOPED_TRACE(answer->ButtonText());
            anyAdsAnswer = anyAdsAnswer || answer->AdsActive();
            EXPECT_FALSE(answer->ButtonText().empty());
            EXPECT_FALSE(answer->Answer().empty());
            const auto rewards = answer->FillRewards();
            EXPECT_FALSE(rewards.empty());
            int cashRewards = 0;
            for (const auto& reward : rewards)
            {
                // Any other text grants nothing; one answer pays a single cash amount.
                EXPECT_TRUE(reward->RewardID() == "cash" || reward->RewardID() == "rate")
                    << reward->RewardID();
                // A reward of 0 would be listed for an answer and yet change nothing.
                EXPECT_NE(reward->RewardValue(), 0.0F);
                cashRewards += reward->RewardID() == "cash" ? 1 : 0;
                // The reward must lead back to the answer that lists it. The pointer is asserted
                // first because the next line dereferences it.
                ASSERT_NE(reward->Buttons(), nullptr);
                EXPECT_EQ(*reward->Buttons(), *answer);
            }
            EXPECT_LE(cashRewards, 1);
        }
    }
    // One such answer among all questions is enough; it is not required of each question.
    EXPECT_TRUE(anyAdsAnswer);
}

TEST_F(RatingRowsTest, BubblesDrawFromBothPools)
{
    const auto bubbles = DB_RateSystem::E_Default()->FillRateBubblePool();
    int positive = 0, negative = 0;
    for (const auto& bubble : bubbles)
    {
        EXPECT_FALSE(bubble->AnswerText().empty()) << bubble->name();
        // The manager draws from the positive or the negative rows, and a value of 0 belongs to
        // neither.
        EXPECT_NE(bubble->RateValue(), 0.0F) << bubble->name() << " would never be drawn";
        (bubble->RateValue() > 0.0F ? positive : negative) += 1;
    }
    // Each sign needs at least one row, since a verdict whose sign has none produces no bubble at
    // all.
    EXPECT_GT(positive, 0);
    EXPECT_GT(negative, 0);
}

} // namespace
