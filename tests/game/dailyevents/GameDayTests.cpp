#include "game/challenges/ChallengeSceneTest.h"
#include "support/CaseName.h"

#include <db/TimeSpan.h>

#include <chrono>
#include <optional>

namespace
{

// The day fixed at start-up: whole days since the first start, truncated toward zero, and the DailyEvent row
// of that index.
struct DayCase
{
    const char* Name;
    double HoursSinceFirstStart;
    int Day;
    std::optional<int> Row{}; // none: no daily event, no challenges
};

using TestSupport::PrintTo;

class GameDayTest : public ChallengeSceneTest, public ::testing::WithParamInterface<DayCase>
{
};

TEST_P(GameDayTest, TheDayPicksItsRowAndItsChallenges)
{
    const DayCase& test = GetParam();
    ASSERT_EQ(DB_DailyEvent::CountEntities(), kShippedDays);
    BuildManagers();
    FirstStartHoursAgo(test.HoursSinceFirstStart);
    RunStartUpSteps();

    EXPECT_EQ(Days().CurrentDay(), test.Day);
    if (!test.Row)
    {
        EXPECT_EQ(Days().CurrentDailyEvent(), nullptr);
        EXPECT_FALSE(Challenges().IsAvailableChallengesExists());
        EXPECT_FALSE(Challenges().Challenges.has_value());
        EXPECT_EQ(Days().GetRemainingTime(), Db::TimeSpan()) << "zero without a daily event";
        Challenges().CompleteChallengeStep(DB_DailyChallengeType::E_WatchAds(), 1);
        EXPECT_FALSE(Challenges().AnyCompletedChallenge()) << "reports are ignored";
        return;
    }
    ASSERT_NE(Days().CurrentDailyEvent(), nullptr);
    EXPECT_EQ(Days().CurrentDailyEvent()->Index(), *test.Row);
    ASSERT_TRUE(Challenges().IsAvailableChallengesExists());
    const auto shipped = DB_DailyEvent::GetEntity(*test.Row)->FillChallenge();
    ASSERT_EQ(Challenges().Challenges->size(), 3u) << "three challenges a day";
    for (std::size_t i = 0; i < shipped.size(); ++i)
        EXPECT_EQ((*Challenges().Challenges)[i]->Id(), shipped[i]->Id()) << "in the day's order";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameDayTest,
    ::testing::Values(
        DayCase{.Name = "TwentyThreeHoursIn", .HoursSinceFirstStart = 23, .Day = 0, .Row = 0},
        DayCase{.Name = "TwentyFiveHoursIn", .HoursSinceFirstStart = 25, .Day = 1, .Row = 1},
        DayCase{.Name = "TheLastDay", .HoursSinceFirstStart = 29 * 24 + 1, .Day = 29, .Row = 29},
        DayCase{.Name = "TheDayAfterTheLastRow", .HoursSinceFirstStart = 30 * 24 + 1, .Day = 30},
        // The device clock a day and an hour before the first start: -1.04 days is day -1.
        DayCase{.Name = "TheClockBeforeTheFirstStart", .HoursSinceFirstStart = -25, .Day = -1},
        // Within the first day before the first start, truncation toward zero gives day 0.
        DayCase{.Name = "AnHourBeforeTheFirstStart", .HoursSinceFirstStart = -1, .Day = 0, .Row = 0}),
    TestSupport::CaseName());

// The time left in the game day: to the next whole-day mark counted from the first start, the same on every
// DailyEvent row and from the manager.
struct TimeLeftCase
{
    const char* Name;
    double HoursSinceFirstStart;
    double HoursLeft;
};

class TimeLeftTest : public ChallengeSceneTest, public ::testing::WithParamInterface<TimeLeftCase>
{
};

TEST_P(TimeLeftTest, IsTheSameOnEveryRowAndWithinADay)
{
    const TimeLeftCase& test = GetParam();
    BuildManagers();
    FirstStartHoursAgo(test.HoursSinceFirstStart);
    RunStartUpSteps();

    const Db::TimeSpan expected = Db::TimeSpan::FromHours(test.HoursLeft);
    EXPECT_EQ(Days().GetRemainingTime(), expected);
    for (const auto& day : DB_DailyEvent::FindEntities())
        EXPECT_EQ(day->RemainingTime().ToTimeSpan(), expected) << day->Name();
    EXPECT_GT(expected, Db::TimeSpan());
    EXPECT_LE(expected, Db::TimeSpan::FromHours(24));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeLeftTest,
    ::testing::Values(TimeLeftCase{.Name = "AtTheFirstStart", .HoursSinceFirstStart = 0, .HoursLeft = 24},
                      TimeLeftCase{.Name = "AMinuteAfterTheFirstStart",
                                   .HoursSinceFirstStart = 1.0 / 60,
                                   .HoursLeft = 24 - 1.0 / 60},
                      TimeLeftCase{.Name = "ThirtyHoursIn", .HoursSinceFirstStart = 30, .HoursLeft = 18},
                      TimeLeftCase{.Name = "ASecondBeforeTheDayMark",
                                   .HoursSinceFirstStart = 24 - 1.0 / 3600,
                                   .HoursLeft = 1.0 / 3600},
                      TimeLeftCase{.Name = "AtTheDayMark", .HoursSinceFirstStart = 24, .HoursLeft = 24}),
    TestSupport::CaseName());

// Kept as designed: a game that runs past a day boundary keeps its start-up day and list, while the time left
// starts again near 24 h and never goes below zero.
TEST_F(ChallengeSceneTest, AGameRunningPastTheDayMarkKeepsItsDayWhileTheTimeLeftStartsAgain)
{
    BuildManagers();
    FirstStartHoursAgo(23);
    RunStartUpSteps();
    const auto firstDay = *Challenges().Challenges;

    Advance(std::chrono::hours(2));
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentDay(), 1) << "the column reads the new day";
    EXPECT_EQ(Days().CurrentDay(), 0) << "the manager keeps the start-up day";
    EXPECT_EQ(Days().CurrentDailyEvent()->Index(), 0);
    EXPECT_EQ(*Challenges().Challenges, firstDay);
    EXPECT_EQ(Days().GetRemainingTime(), Db::TimeSpan::FromHours(23));

    // The next start-up takes the new day.
    RunStartUpSteps();
    EXPECT_EQ(Days().CurrentDay(), 1);
    EXPECT_EQ((*Challenges().Challenges)[0]->Day()->Index(), 1);
}

} // namespace
