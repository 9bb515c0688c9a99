/*
 * Walks the daily event, login calendar, spin wheel, activity, mission and tutorial rows as a
 * fresh game world loads them and checks that a player could complete them and be paid. The tests
 * go from a parent row to its child rows through the DB_ classes and only read, so they share no
 * state and can run in any order. IsRewardEntry holds the rule for a valid reward, and
 * FloorCapacity gives the mission test its upper bounds. ASSERT guards a pointer or list that is
 * used next, while EXPECT lets one run report several bad rows.
 */
#include "support/GameWorldTest.h"

#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>
#include <DB_DailyActivityReward.h>
#include <DB_DailyActivityRewardMileStone.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_DailyEvent.h>
#include <DB_DailyLoginReward.h>
#include <DB_DailySpin.h>
#include <DB_DailySpinReward.h>
#include <DB_MissionData.h>
#include <DB_MissionType.h>
#include <DB_Missions.h>
#include <DB_Stage.h>
#include <DB_Tutorial.h>
#include <DB_TutorialStep.h>
#include <DB_TutorialUIObjects.h>
#include <DB_ViewReward.h>
#include <db/Table.h>

#include <set>
#include <string>
#include <utility>

namespace
{

// A zero amount fails just like a missing reward row. Calendar days, wheel slices and milestones
// share this rule.
bool IsRewardEntry(const std::shared_ptr<DB_ViewReward>& _reward, const Db::BigInteger& _amount)
{
    return _reward != nullptr && _amount > 0;
}

TEST_F(GameWorldTest, DailyEventsGiveEveryDayChallengesThatCanBeCompleted)
{
    // The count is a lower bound, so adding days does not break the test.
    ASSERT_GE(DB_DailyEvent::CountEntities(), 28) << "a month of game days";
    std::set<std::string> usedTypes;
    for (const auto& day : DB_DailyEvent::FindEntities())
    {
        const auto challenges = day->Challenge();
        // The list is optional and is dereferenced in the loop below, so a day without challenges
        // has to stop the test here.
        ASSERT_TRUE(challenges.has_value()) << day->name();
        for (const auto& challenge : *challenges)
        {
            SCOPED_TRACE(challenge->name());
            // The reference back to the day must agree with the list the challenge came from. Ids
            // are compared, because they identify the row.
            EXPECT_EQ(challenge->Day()->Id(), day->Id());
            const auto type = challenge->Type();
            ASSERT_NE(type, nullptr);
            // The type row exists, but a challenge using it could never advance, so no day may
            // contain one.
            EXPECT_NE(type->name(), "TakeAFlight") << "nothing reports it";
            usedTypes.insert(type->name());
            EXPECT_GT(challenge->RequiredAmount(), 0);
            EXPECT_GT(challenge->RewardAmount(), 0);
            // The reward is paid into the balance named like the currency.
            ASSERT_NE(challenge->RewardCurrency(), nullptr);
            // The lookup goes by name, so a currency without a balance row of exactly the same
            // name would leave the reward with nowhere to go.
            EXPECT_NE(DB_CurrencyBalance::GetEntity(challenge->RewardCurrency()->name()), nullptr);
            // Progress columns live in the same row as the design values, so the shipped row
            // itself must start at zero and uncollected.
            EXPECT_EQ(challenge->CompletedAmount(), 0);
            EXPECT_FALSE(challenge->IsRewardCollected());
        }
    }
    // The set ignores repeats and thus counts distinct types: 11 type rows less TakeAFlight make
    // 10. A new reported type needs a challenge and a higher number here.
    EXPECT_EQ(usedTypes.size(), 10u) << "every reported kind of step";
}

TEST_F(GameWorldTest, ChallengeAndMissionTitlesTakeTheirAmounts)
{
    for (const auto& type : DB_DailyChallengeType::FindEntities())
    {
        EXPECT_NE(type->Description().find("{0}"), std::string::npos) << type->name();
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test: "icon/a" gives 0, "my/icon/a" gives npos.
        EXPECT_EQ(type->DefaultIcon().Path.rfind("icon/", 0), 0u) << type->name();
    }
    for (const auto& type : DB_MissionType::FindEntities())
    {
        EXPECT_NE(type->Description().find("{0}"), std::string::npos) << type->name();
        // Mission titles need a second placeholder on top of the amount; without it the second
        // value would not show in the text.
        EXPECT_NE(type->Description().find("{1}"), std::string::npos) << type->name();
    }
}

TEST_F(GameWorldTest, LoginCalendarIsAWeekOfRewards)
{
    ASSERT_EQ(DB_DailyLoginReward::CountEntities(), 7);
    // The counter ties row order to the names: the first row must be "Day 1" and the seventh "Day
    // 7". Two swapped rows fail even though the count is still right.
    int day = 1;
    for (const auto& reward : DB_DailyLoginReward::FindEntities())
    {
        EXPECT_EQ(reward->name(), "Day " + std::to_string(day++));
        EXPECT_TRUE(IsRewardEntry(reward->Reward(), reward->Amount())) << reward->name();
        EXPECT_FALSE(reward->IsCollected());
    }
}

TEST_F(GameWorldTest, DailySpinOffersFreeRewardedAndGemSpins)
{
    const auto spin = DB_DailySpin::E_Default();
    // A limit of zero would switch off that kind of spin, and a price of zero would give the paid
    // one away.
    EXPECT_GT(spin->FreeLimit(), 0);
    EXPECT_GT(spin->RewardedLimit(), 0);
    EXPECT_GT(spin->SpinPrice(), 0);
    EXPECT_EQ(spin->CurrentFreeSpinCount(), 0);
    EXPECT_EQ(spin->CurrentRewardedSpinCount(), 0);

    const auto slices = spin->Rewards();
    ASSERT_TRUE(slices.has_value());
    EXPECT_EQ(slices->size(), 8u) << "one slice per pie of the wheel";
    int weights = 0;
    for (const auto& slice : *slices)
    {
        EXPECT_TRUE(IsRewardEntry(slice->Reward(), slice->Amount())) << slice->name();
        // A slice of weight 0 could stand on the wheel without ever being drawn, and the sum below
        // would not reveal it.
        EXPECT_GT(slice->Chance(), 0) << slice->name();
        weights += slice->Chance();
    }
    // Because the sum is 100, a weight of 5 is a 5 % chance. Raising one slice therefore means
    // lowering others by the same total.
    EXPECT_EQ(weights, 100) << "weights read as percent";
}

TEST_F(GameWorldTest, ActivityMilestonesAscendAndStartUncollected)
{
    const auto activity = DB_DailyActivityReward::E_Default();
    EXPECT_EQ(activity->CurrentPlayTime(), 0.0f);
    const auto milestones = activity->MileStones();
    ASSERT_TRUE(milestones.has_value());
    // Starting from 0 with a strict comparison, the first milestone must lie after minute 0 and no
    // two may share a minute: 5, 10, 10 fails at the third.
    float previous = 0.0f;
    for (const auto& milestone : *milestones)
    {
        EXPECT_GT(milestone->Minute(), previous) << milestone->name();
        previous = milestone->Minute();
        EXPECT_TRUE(IsRewardEntry(milestone->Reward(), milestone->Amount())) << milestone->name();
        EXPECT_FALSE(milestone->IsCollected());
    }
}

// Steps a stage's first floor can give at most: level purchases above level 0 and station unlocks.
std::pair<int, int> FloorCapacity(const DB_Stage& _stage)
{
    // A stage without floors has capacity 0 for both kinds, so a mission placed on it fails, as
    // required amounts are above 0.
    const auto floors = _stage.CentralAirport();
    if (!floors)
        return {0, 0};
    const auto& floor = *floors->front();
    const auto levels = floor.Incremental();
    const auto slots = floor.Airport();
    // Level 0 has a row but is not a purchase above level 0, hence the minus one: 25 level rows
    // allow 24 steps. Stations have no such starting row, so 6 of them allow 6 unlocks.
    return {levels ? static_cast<int>(levels->size()) - 1 : 0, slots ? static_cast<int>(slots->size()) : 0};
}

TEST_F(GameWorldTest, EveryChapterHasMissionsOnItsOwnStages)
{
    std::set<std::string> usedTypes;
    // The loop uses one index for both tables, so differing counts must stop the test before a row
    // is paired with the wrong chapter.
    ASSERT_EQ(DB_Missions::CountEntities(), DB_Chapter::CountEntities()) << "row i holds chapter i";
    for (int index = 0; index < DB_Missions::CountEntities(); ++index)
    {
        const auto chapter = DB_Chapter::GetEntity(index);
        const auto missions = DB_Missions::GetEntity(index);
        EXPECT_EQ(missions->name(), chapter->name());
        const auto list = missions->MissionData();
        ASSERT_TRUE(list.has_value()) << chapter->name();
        for (const auto& mission : *list)
        {
            SCOPED_TRACE(mission->name());
            ASSERT_NE(mission->MissionType(), nullptr);
            ASSERT_NE(mission->Station(), nullptr);
            // The name check above covers only the parent row; this one catches a mission that
            // points at a stage of another chapter.
            EXPECT_EQ(mission->Station()->Chapter()->Id(), chapter->Id());
            EXPECT_GT(mission->RequiredAmount(), 0);
            const auto [levels, slots] = FloorCapacity(*mission->Station());
            // The mission type decides which bound applies. On a floor with 24 level steps and 6
            // stations, an unlock mission may ask for up to 6 and the other type for up to 24.
            const bool isUnlock = mission->MissionType()->Id() == DB_MissionType::E_Unlock()->Id();
            EXPECT_LE(mission->RequiredAmount(), isUnlock ? slots : levels)
                << "reachable on the stage's floor";
            usedTypes.insert(mission->MissionType()->name());
            ASSERT_NE(mission->RewardCurrency(), nullptr);
            EXPECT_NE(DB_CurrencyBalance::GetEntity(mission->RewardCurrency()->name()), nullptr);
            EXPECT_GT(mission->RewardAmount(), 0);
            EXPECT_EQ(mission->CompletedAmount(), 0);
            EXPECT_FALSE(mission->IsRewardCollected());
        }
    }
    // Both mission types must occur somewhere in the game, though not in each chapter, since the
    // set is filled across all chapters.
    EXPECT_EQ(usedTypes.size(), 2u);
}

TEST_F(GameWorldTest, TutorialStepsFindTheirTargetsByName)
{
    ASSERT_GT(DB_Tutorial::CountEntities(), 0);
    for (const auto& tutorial : DB_Tutorial::FindEntities())
    {
        EXPECT_FALSE(tutorial->IsCompleted()) << tutorial->name();
        const auto steps = tutorial->TutorialStep();
        ASSERT_TRUE(steps.has_value()) << tutorial->name();
        for (const auto& step : *steps)
        {
            SCOPED_TRACE(tutorial->name() + step->name());
            // A key search always completes at once, and a reference needs a scene object id.
            EXPECT_EQ(step->SearchType(), eSearchType::Name);
            // The search goes by name, so an empty name would leave the step without a target.
            EXPECT_FALSE(step->RelatedName().empty());
            EXPECT_GE(step->CloneIndex(), 0);
            EXPECT_GE(step->ShowDelay(), 0.0f);
            // A freshly loaded step must be neither showing nor done, or the tutorial would not
            // begin from its first state.
            EXPECT_FALSE(step->IsShowing());
            EXPECT_FALSE(step->IsCompleted());
        }
    }
}

TEST_F(GameWorldTest, EveryLockedInterfaceObjectIsUnlockedByALaterTutorial)
{
    const auto tutorials = DB_Tutorial::FindEntities();
    for (std::size_t index = 0; index < tutorials.size(); ++index)
    {
        for (const auto& locked : tutorials[index]->FillLockedObjects())
        {
            bool unlocked = false;
            // The search begins after the locking tutorial, so an unlock in the same or an earlier
            // row does not count. Table order therefore matters, and the last tutorial may lock
            // nothing, because no row follows it.
            for (std::size_t later = index + 1; later < tutorials.size() && !unlocked; ++later)
                for (const auto& object : tutorials[later]->FillUnlockedUIObjects())
                    unlocked = unlocked || object->Id() == locked->Id();
            EXPECT_TRUE(unlocked) << locked->name() << " stays hidden after " << tutorials[index]->name();
        }
    }
    // Every interface object points at a scene object.
    const auto& column = DB_TutorialUIObjects::Col_Object();
    // The stored id is read from the column by row index, so the check needs no scene in which the
    // object exists.
    for (const auto& object : DB_TutorialUIObjects::FindEntities())
        EXPECT_FALSE(column.GetId(object->Index()).IsEmpty()) << object->name();
}

} // namespace
