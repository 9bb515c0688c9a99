/*
 * Runs the challenge manager against small days that the tests build themselves and compares
 * counts, signals and analytics with expected values. The order is the same throughout: build the
 * managers, set the player's first start, then run the start-up steps, because the day and its
 * list of challenges follow from that first start. Two tables of cases cover how steps are shared
 * out and when a reward is pending; a single test between them pins the order of signals and
 * analytics.
 */
#include "game/challenges/ChallengeSceneTest.h"
#include "support/CaseName.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// One reported step: by the kind's row name (as gameplay reports), or by `Row`, a challenge's name.
struct Step
{
    // Read only while `Row` is empty; it then has to be a row name that DB_DailyChallengeType
    // knows.
    std::string Type{};
    int Amount = 1;
    // When set, the step goes straight to that challenge, so neither its kind nor its place in the
    // list decides who advances.
    std::string Row{};
};

// Steps reported against a day of two "watch ads" challenges (2 and 3 ads) and one "collect tips" (1 tip).
struct StepCase
{
    // Challenges missing from `Completed` are not checked, while `Events` is compared whole: a
    // case that leaves it empty expects no signal at all.
    const char* Name;
    std::vector<Step> Steps;
    std::map<std::string, int> Completed; // by challenge name
    // What the manager announced, in order: "step A", "completed A" ...
    std::vector<std::string> Events{};
};

using TestSupport::PrintTo;

class ChallengeStepTest : public ChallengeSceneTest, public ::testing::WithParamInterface<StepCase>
{
};

// Replays the case's steps on a freshly started day, then compares the final counts and the
// recorded signals.
TEST_P(ChallengeStepTest, AStepAdvancesTheFirstOpenChallengeOfItsKind)
{
    const StepCase& test = GetParam();
    BuildManagers();
    // A stands before B, and this order decides which of the two takes a WatchAds step.
    OwnDay({{"A", "WatchAds", 2}, {"B", "WatchAds", 3}, {"Tip", "CollectTip", 1}});
    RunStartUpSteps();
    // Both handlers append to this one list, so the order between the two signals is tested too.
    // They capture it by reference, and since it is declared before the connections it is
    // destroyed after them.
    std::vector<std::string> events;
    auto onStep = Challenges().OnChallengeStepCompleted.Connect(
        [&](const std::shared_ptr<DB_DailyChallenge>& _row) { events.push_back("step " + _row->Name()); });
    auto onCompleted =
        Challenges().OnChallengeCompleted.Connect([&](const std::shared_ptr<DB_DailyChallenge>& _row)
                                                  { events.push_back("completed " + _row->Name()); });

    // The two overloads differ in who picks the challenge: by kind the manager picks the first
    // open one, by row the test does. With {.Amount = 7, .Row = "B"} B goes to 7 while A, open and
    // ahead of it, stays at 0.
    for (const Step& step : test.Steps)
        if (step.Row.empty())
            Challenges().CompleteChallengeStep(DB_DailyChallengeType::GetEntity(step.Type), step.Amount);
        else
            Challenges().CompleteChallengeStep(Today(step.Row), step.Amount);

    // Today returns null for a name that is not in the list, so a case may name only A, B or Tip
    // here.
    for (const auto& [name, completed] : test.Completed)
        EXPECT_EQ(Today(name)->CompletedAmount(), completed) << name;
    EXPECT_EQ(events, test.Events);
}

// A needs 2 and B needs 3. Three single WatchAds steps therefore take A to 1, then to 2, which
// completes it, and the third lands on B. One step of 5 leaves A at 5 and B at 0: the count may
// pass the need, but the surplus of 3 is dropped for B.
INSTANTIATE_TEST_SUITE_P(
    Table, ChallengeStepTest,
    ::testing::Values(StepCase{.Name = "OnlyTheFirstOfTwoOpenChallengesAdvances",
                               .Steps = {{"WatchAds"}},
                               .Completed = {{"A", 1}, {"B", 0}, {"Tip", 0}},
                               .Events = {"step A"}},
                      StepCase{.Name = "TheSecondAdvancesOnceTheFirstIsCompleted",
                               .Steps = {{"WatchAds"}, {"WatchAds"}, {"WatchAds"}},
                               .Completed = {{"A", 2}, {"B", 1}},
                               .Events = {"step A", "step A", "completed A", "step B"}},
                      StepCase{.Name = "AnAmountBeyondTheNeedIsNotCarriedOver",
                               .Steps = {{"WatchAds", 5}},
                               .Completed = {{"A", 5}, {"B", 0}},
                               .Events = {"step A", "completed A"}},
                      StepCase{.Name = "AllCompletedTakesNoStepAndRaisesNothing",
                               .Steps = {{"WatchAds", 2}, {"WatchAds", 3}, {"WatchAds"}, {"WatchAds", 4}},
                               .Completed = {{"A", 2}, {"B", 3}},
                               .Events = {"step A", "completed A", "step B", "completed B"}},
                      StepCase{.Name = "AKindWithoutAChallengeTodayIsIgnored",
                               .Steps = {{"OpenCrates"}, {"TakeAFlight"}},
                               .Completed = {{"A", 0}, {"B", 0}, {"Tip", 0}}},
                      StepCase{.Name = "AStepByRowHasNoUpperBound",
                               .Steps = {{.Amount = 7, .Row = "B"}},
                               .Completed = {{"A", 0}, {"B", 7}},
                               .Events = {"step B", "completed B"}},
                      StepCase{.Name = "AStepByRowOfACompletedChallengeIsIgnored",
                               .Steps = {{.Row = "Tip"}, {.Row = "Tip"}},
                               .Completed = {{"Tip", 1}},
                               .Events = {"step Tip", "completed Tip"}}),
    TestSupport::CaseName());

// The step that completes a challenge raises the step event, then sends the completion analytics, then raises
// the completed event.
TEST_F(ChallengeSceneTest, TheCompletingStepAnnouncesTheStepThenReportsThenAnnouncesTheCompletion)
{
    BuildManagers();
    OwnDay({{"Ads", "WatchAds", 2}});
    RunStartUpSteps();
    std::vector<std::string> order;
    // Counts the completion reports at the moment a handler runs, which places the report before
    // or after that signal.
    const auto reports = [] { return NamedEvents("complete_daily_challenge").size(); };
    auto onStep = Challenges().OnChallengeStepCompleted.Connect(
        [&](const std::shared_ptr<DB_DailyChallenge>&)
        { order.push_back(fmt::format("step ({0} reports)", reports())); });
    auto onCompleted = Challenges().OnChallengeCompleted.Connect(
        [&](const std::shared_ptr<DB_DailyChallenge>&)
        { order.push_back(fmt::format("completed ({0} reports)", reports())); });

    // The need is 2, so the first call leaves the challenge open at 1 and the second completes it.
    Challenges().CompleteChallengeStep(DB_DailyChallengeType::E_WatchAds(), 1);
    Challenges().CompleteChallengeStep(DB_DailyChallengeType::E_WatchAds(), 1);

    // The second entry comes from the completing step and still sees no report; the third already
    // sees one, so the report went out between the two signals.
    EXPECT_EQ(order,
              (std::vector<std::string>{"step (0 reports)", "step (0 reports)", "completed (1 reports)"}));
    const auto sent = NamedEvents("complete_daily_challenge");
    // Fatal, because the checks below index the first report.
    ASSERT_EQ(sent.size(), 1u);
    // The fallback "" differs from each expected value, so an absent field fails its comparison.
    // The amount is expected as the text "2", not as a number.
    EXPECT_EQ(sent[0].value("day", ""), "Test Day");
    EXPECT_EQ(sent[0].value("challenge_type", ""), "WatchAds");
    EXPECT_EQ(sent[0].value("required_amount", ""), "2");
}

// Whether a completed challenge waits for its reward (the game screen's badge).
struct PendingCase
{
    // `HasDay` false means that no day row is added and the first start is put past the shipped
    // days. `Available` and `Pending` are the answers expected from the manager's two queries.
    const char* Name;
    bool HasDay = true;
    std::vector<ChallengeDays::ChallengeRow> Rows{};
    int Completed = 0; // steps done on the first row
    bool Collected = false;
    bool Available;
    bool Pending;
};

class PendingRewardTest : public ChallengeSceneTest, public ::testing::WithParamInterface<PendingCase>
{
};

// Sets the first challenge's progress directly on its row, then asks the manager for both answers.
TEST_P(PendingRewardTest, AnyCompletedChallengeWaitsForItsReward)
{
    const PendingCase& test = GetParam();
    BuildManagers();
    // Without a day of its own the case starts 24 * 30 + 1 = 721 hours back, one hour beyond the
    // thirty shipped days, where there is no row to load.
    if (test.HasDay)
        OwnDay(test.Rows);
    else
        FirstStartHoursAgo(24.0 * kShippedDays + 1);
    RunStartUpSteps();
    // Also keeps the case without a list away from Today, whose `Challenges.value()` throws when
    // there is none.
    if (!test.Rows.empty())
    {
        const auto first = Today(test.Rows.front().Name);
        // Written after the start-up, which loaded the row with no progress, so the queries have
        // to reflect the row's present state.
        first->SetCompletedAmount(test.Completed);
        first->SetIsRewardCollected(test.Collected);
    }
    // A day without challenges still counts as available, since its list exists though it is
    // empty.
    EXPECT_EQ(Challenges().IsAvailableChallengesExists(), test.Available);
    EXPECT_EQ(Challenges().AnyCompletedChallenge(), test.Pending);
}

// The need is 3, so 2 is still open, 3 is completed and waits, and 4 with the reward collected no
// longer waits.
INSTANTIATE_TEST_SUITE_P(
    Table, PendingRewardTest,
    ::testing::Values(PendingCase{.Name = "NoList", .HasDay = false, .Available = false, .Pending = false},
                      PendingCase{.Name = "ADayWithoutChallenges", .Available = true, .Pending = false},
                      PendingCase{.Name = "AnOpenChallenge",
                                  .Rows = {{"Tips", "CollectTip", 3}},
                                  .Completed = 2,
                                  .Available = true,
                                  .Pending = false},
                      PendingCase{.Name = "CompletedAndUncollected",
                                  .Rows = {{"Tips", "CollectTip", 3}},
                                  .Completed = 3,
                                  .Available = true,
                                  .Pending = true},
                      PendingCase{.Name = "CompletedAndCollected",
                                  .Rows = {{"Tips", "CollectTip", 3}},
                                  .Completed = 4,
                                  .Collected = true,
                                  .Available = true,
                                  .Pending = false}),
    TestSupport::CaseName());

} // namespace
