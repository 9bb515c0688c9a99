/*
 * Drives the daily challenges popup through made-up days and checks what it shows, what it pays
 * and what it reports. A test builds the scene, puts in the day's rows, runs the start-up steps
 * and then initializes the popup, so the items exist before it is shown. From there it reads
 * texts, bars and buttons, presses a collect button and compares the gem balance with the recorded
 * events. The balances and the recorder are shared by the helpers, so building the scene ends by
 * resetting both. Tables of cases cover the header, the title, the two ways to collect and the
 * currencies that cannot be paid.
 */
#include "game/challenges/ChallengeSceneTest.h"
#include "game/core/ads/AdManagerTest.h"
#include "support/CaseName.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "game/challenges/DailyChallengesPopup.h"
#include "game/challenges/UIPopupDailyChallengeItem.h"
#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/kit/Node.h"
#include "game/kit/Style.h"

#include <DB_GameSettings.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <string>
#include <vector>

namespace
{

using ChallengeDays::ChallengeRow;
using ChallengesPopup = QF::Game::Components::Challenges::UI::UIPopupDailyChallenges;
using Item = QF::Game::Components::Challenges::UI::UIPopupDailyChallengeItem;

// The challenges popup as "SceneUI" builds it, with the wallet, analytics, both managers and the ad manager
// over the simulated ads (no ticket, so a rewarded collect waits for its ad).
class ChallengesPopupTest : public AdManagerTest
{
protected:
    // The ad pays its reward `_adFrames` frames after it is shown.
    void BuildPopupScene(int _adFrames = 1)
    {
        BuildScene(eAdViewResult::Completed, _adFrames,
                   []
                   {
                       // The manager object is created ahead of the canvas, so it is already in
                       // the scene when the popup is built.
                       Engine::GameObject::Create("DailyEventManager")
                           ->AddComponent<ChallengeDays::DailyEventManager>();
                       QF::Game::Components::Challenges::UI::BuildDailyChallengesPopup(
                           QF::Game::Kit::Node::Create("Canvas"));
                   });
        StartAds();
        // From zero, the gem balance a test reads later is exactly what the collect paid.
        Balance(DB_Currency::E_SkipIt()).SetBalance(0);
        Balance(DB_Currency::E_Gem()).SetBalance(0);
        // Clearing comes last, after the ads have started, so records made while the scene came up
        // are gone. The tests count events exactly and one reads record 0 of the ad service, which
        // would otherwise be a start-up record.
        Platform::ServiceRecorder::Clear();
    }

    // The day of `_rows` after start-up, its items made as a chapter load makes them.
    static void StartDay(const std::vector<ChallengeRow>& _rows)
    {
        // The order matters: the rows go in first, the start-up steps run over them, and
        // Initialize comes last, so the items stand for these rows and not for the shipped ones.
        ChallengeDays::OwnDay(_rows);
        ChallengeDays::RunStartUpSteps();
        Challenges().Initialize();
    }

    // Dereferenced without a check, so BuildPopupScene must have run before any helper that goes
    // through here.
    static ChallengesPopup& Challenges() { return *ChallengesPopup::Instance(); }
    // Searches by the challenge's name and gives the first match, so the rows of one day need
    // different names. An unknown name throws, which fails the test at once instead of handing
    // back an item that is not there.
    static Item& ItemOf(const std::string& _name)
    {
        for (const auto& item : Challenges().ChallengeItems())
            if (item->ChallengeData()->Name() == _name)
                return *item;
        throw std::runtime_error("no item of " + _name);
    }
    // The challenges as the list shows them, top to bottom.
    static std::vector<std::string> ShownOrder()
    {
        std::vector<std::string> names;
        // The order is read from the container's children, since that is what the player sees;
        // ChallengeItems is not used here because its order need not follow the display. Children
        // without an item component are skipped.
        for (const auto& child : Challenges().itemContainer->gameObject().children())
            if (const auto* item = child->GetComponent<Item>())
                names.push_back(item->ChallengeData()->Name());
        return names;
    }
    static std::string Text(const Engine::Handle<Engine::UI::Text>& _text) { return _text->text(); }
    // The big-integer amount is narrowed to a long, which is exact here because the tests pay a
    // few hundred gems at most.
    static long Gems() { return Balance(DB_Currency::E_Gem()).Amount().get_si(); }
};

TEST_F(ChallengesPopupTest, CompletedChallengesComeFirstThenTheOpenOnesThenTheCollectedOnes)
{
    BuildPopupScene();
    // One row for each state, plus an overshoot: A is open at 3 of 10, B is just complete, C is
    // complete and collected, and D has 5 done where 2 are required, which still counts as
    // completed.
    StartDay({{.Name = "A", .Type = "CollectTip", .Required = 10, .Done = 3},
              {.Name = "B", .Type = "WatchAds", .Required = 3, .Done = 3},
              {.Name = "C", .Type = "OpenCrates", .Required = 2, .Done = 2, .Collected = true},
              {.Name = "D", .Type = "UnlockAirport", .Required = 2, .Done = 5}});
    ASSERT_EQ(Challenges().ChallengeItems().size(), 4u);
    Challenges().Show(false);
    // D and B are both completed and the later row goes on top, so D precedes B. The open A
    // follows, and the collected C sinks to the bottom although it stood above D in the day.
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"D", "B", "A", "C"}));

    // The three looks: open, completed, collected.
    struct Look
    {
        const char* Name;
        std::string Progress;
        float Bar;
        bool ButtonsShown;
        bool ButtonsInteractable;
        bool Mark;
    };
    // The text keeps the raw count while the bar stops at full: D reads "5/2" but its bar is 1.0,
    // and A's 3 of 10 gives 0.3. C's buttons are hidden, not disabled, so they still report
    // interactable.
    for (const Look& look :
         {Look{"A", "3/10", 0.3f, true, false, false}, Look{"B", "3/3", 1.0f, true, true, false},
          Look{"C", "2/2", 1.0f, false, true, true}, Look{"D", "5/2", 1.0f, true, true, false}})
    {
        SCOPED_TRACE(look.Name);
        Item& item = ItemOf(look.Name);
        EXPECT_EQ(Text(item.txtProgress), look.Progress);
        EXPECT_FLOAT_EQ(item.sliderProgress->value(), look.Bar);
        // The plain and the rewarded button must agree in each state, so both go through the same
        // two checks.
        for (auto* button : {item.btnCollect.Get(), item.btnCollectRewarded.Get()})
        {
            EXPECT_EQ(button->gameObject().activeSelf(), look.ButtonsShown);
            EXPECT_EQ(button->interactable(), look.ButtonsInteractable);
        }
        EXPECT_EQ(item.imgCompleted->gameObject().activeSelf(), look.Mark);
        const auto fill = item.sliderProgress->fillRect()->GetComponent<Engine::UI::Image>()->color();
        // Comparing with Mark checks both directions: C must have the colour, and B and D must
        // not, although their bars are full. The colour therefore marks a collected reward, not a
        // completed challenge.
        EXPECT_EQ(fill == item.sliderCompletedColor, look.Mark) << "the bar takes the completed colour";
    }
    EXPECT_EQ(Text(ItemOf("A").txtTitle), "Collect 10 Tips");
    EXPECT_EQ(ItemOf("B").imgChallengeType->sprite(), "icon/challenge-watch-ads");
    EXPECT_EQ(ItemOf("B").imgRewardIcon->sprite(), "icon/gem");
    EXPECT_EQ(ItemOf("B").imgRewardIconRewarded->sprite(), "icon/gem");
}

TEST_F(ChallengesPopupTest, AStepWhileShownRefreshesAndReordersAtOnceAndNoneAfterTheHide)
{
    BuildPopupScene();
    // Tip leaves Required at its default, and a single step completes it further down.
    StartDay({{.Name = "Ads", .Type = "WatchAds", .Required = 3}, {.Name = "Tip", .Type = "CollectTip"}});
    Challenges().Show(false);
    ASSERT_EQ(ShownOrder(), (std::vector<std::string>{"Ads", "Tip"}));
    auto& manager = *ChallengeDays::DailyChallengeManager::Instance();

    // No frame runs between the step and the check, so a refresh put off to the next frame would
    // fail here.
    manager.CompleteChallengeStep(DB_DailyChallengeType::E_WatchAds(), 1);
    EXPECT_EQ(Text(ItemOf("Ads").txtProgress), "1/3") << "within the step's call";
    manager.CompleteChallengeStep(DB_DailyChallengeType::E_CollectTip(), 1);
    // Tip is now completed and Ads is still open at 1 of 3, so Tip moves above it.
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Tip", "Ads"}));
    EXPECT_TRUE(ItemOf("Tip").btnCollect->interactable());

    Challenges().Hide(false);
    // The two steps bring the challenge to 3 of 3 while the popup is hidden. The old text "1/3"
    // shows that the hidden item was left alone, and the next Show must catch up from the
    // challenge's own data.
    manager.CompleteChallengeStep(DB_DailyChallengeType::E_WatchAds(), 2);
    EXPECT_EQ(Text(ItemOf("Ads").txtProgress), "1/3") << "the hidden popup no longer follows";
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Tip", "Ads"}));
    Challenges().Show(false);
    EXPECT_EQ(Text(ItemOf("Ads").txtProgress), "3/3");
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Tip", "Ads"}))
        << "both completed: the later in the list on top";
}

// The day label and the time left, written when the popup shows.
struct HeaderCase
{
    const char* Name;
    // Hours may be fractions: 1.0 / 60 is one minute, and 29.5 is five and a half hours into the
    // second day.
    double HoursSinceFirstStart;
    const char* Day;
    const char* TimeLeft;
};

using TestSupport::PrintTo;

class ChallengesHeaderTest : public ChallengesPopupTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(ChallengesHeaderTest, ShowsTheDayCountedFromOneAndTheHoursAndMinutesLeft)
{
    const HeaderCase& test = GetParam();
    BuildPopupScene();
    // The first start is moved back before the start-up steps run, so they already see the day the
    // case asks for. OwnDay is not called, so the shipped rows are used.
    ChallengeDays::FirstStartHoursAgo(test.HoursSinceFirstStart);
    ChallengeDays::RunStartUpSteps();
    Challenges().Initialize();
    Challenges().Show(false);
    EXPECT_EQ(Text(Challenges().txtDay), test.Day);
    EXPECT_EQ(Text(Challenges().txtRemainingTime), test.TimeLeft);
    EXPECT_EQ(Challenges().ChallengeItems().size(), 3u) << "the shipped day's three";

    // A label that followed the clock would change here, for example from "24H 0M" to "23H 50M".
    // The frames give any per-frame update a chance to run before the text is read again.
    Advance(std::chrono::minutes(10));
    Frames(2);
    EXPECT_EQ(Text(Challenges().txtRemainingTime), test.TimeLeft) << "it does not count down while shown";
}

// The day is the number of whole 24-hour spans plus one, and the time left runs to the end of the
// current span. For 29.5 hours that is one span, so "Day 2", with 48 - 29.5 = 18.5 hours left,
// shown as "18H 30M". At exactly zero a full "24H 0M" is left, not "0H 0M".
INSTANTIATE_TEST_SUITE_P(Table, ChallengesHeaderTest,
                         ::testing::Values(HeaderCase{.Name = "AtTheFirstStartAWholeDayIsLeft",
                                                      .HoursSinceFirstStart = 0,
                                                      .Day = "Day 1",
                                                      .TimeLeft = "24H 0M"},
                                           HeaderCase{.Name = "TheFirstDayIsDayOne",
                                                      .HoursSinceFirstStart = 1.0 / 60,
                                                      .Day = "Day 1",
                                                      .TimeLeft = "23H 59M"},
                                           HeaderCase{.Name = "TheSecondDay",
                                                      .HoursSinceFirstStart = 29.5,
                                                      .Day = "Day 2",
                                                      .TimeLeft = "18H 30M"}),
                         TestSupport::CaseName());

// The title is the kind's Description with "{0}" = RequiredAmount; a stray brace stays as it is.
struct TitleCase
{
    const char* Name;
    const char* Description;
    int Required;
    const char* Title;
    // Done over required; no row of this table has progress, so it starts with 0.
    const char* Progress;
    float Bar;
};

class ChallengeTitleTest : public ChallengesPopupTest, public ::testing::WithParamInterface<TitleCase>
{
};

TEST_P(ChallengeTitleTest, TheTitleTakesTheRequiredAmountAndTheBarNeverDividesByZero)
{
    const TitleCase& test = GetParam();
    BuildPopupScene();
    // Set on the kind's row before the items are made and shown, so the title is written from this
    // text.
    DB_DailyChallengeType::E_OpenPlane()->SetDescription(test.Description);
    StartDay({{.Name = "Hire", .Type = "OpenPlane", .Required = test.Required}});
    Challenges().Show(false);
    Item& item = ItemOf("Hire");
    EXPECT_EQ(Text(item.txtTitle), test.Title);
    EXPECT_EQ(Text(item.txtProgress), test.Progress);
    // With nothing required, 0 / 0 would give a NaN, which equals no number, so an unguarded
    // division fails this check.
    EXPECT_FLOAT_EQ(item.sliderProgress->value(), test.Bar);
}

// Only "{0}" is replaced. "{1}" and a lone brace stay as typed, so the description cannot be
// handed to a formatter that parses every brace.
INSTANTIATE_TEST_SUITE_P(
    Table, ChallengeTitleTest,
    ::testing::Values(TitleCase{"TheShippedText", "Hire {0} Workers", 4, "Hire 4 Workers", "0/4", 0.0f},
                      TitleCase{"NoPlaceholder", "Hire Workers", 4, "Hire Workers", "0/4", 0.0f},
                      TitleCase{"AStrayBrace", "Hire {0} Workers {", 4, "Hire 4 Workers {", "0/4", 0.0f},
                      TitleCase{"AnotherPlaceholder", "Hire {1} of {0}", 2, "Hire {1} of 2", "0/2", 0.0f},
                      // Nothing required: complete from the start, a full bar.
                      TitleCase{"NothingRequired", "Hire {0} Workers", 0, "Hire 0 Workers", "0/0", 1.0f}),
    TestSupport::CaseName());

// A completed challenge of 100 gems with the multiplier 3: both amounts shown, each button pays its own.
struct CollectCase
{
    const char* Name;
    // Picks the button to press: the rewarded one, which shows an ad first, or the plain one.
    bool Rewarded;
    long Paid;
};

class ChallengeCollectTest : public ChallengesPopupTest, public ::testing::WithParamInterface<CollectCase>
{
};

TEST_P(ChallengeCollectTest, EachCollectPaysItsAmountOnceAndReportsIt)
{
    const CollectCase& test = GetParam();
    BuildPopupScene();
    // The multiplier is in place before the items are made, so the rewarded amount reads 100 * 3 =
    // 300.
    DB_GameSettings::E_Default()->SetDailyChallengeRewardMultiplier(3);
    StartDay({{.Name = "Tip", .Type = "CollectTip", .Done = 1, .Reward = 100}});
    Challenges().Show(false);
    Item& item = ItemOf("Tip");
    EXPECT_EQ(Text(item.txtRewardAmount), "100");
    EXPECT_EQ(Text(item.txtRewardAmountRewarded), "300");

    (test.Rewarded ? item.btnCollectRewarded : item.btnCollect)->Press();
    // The simulated ad pays one frame after it is shown, so five frames are enough for the
    // rewarded case. The plain one has nothing to wait for.
    Frames(5);

    EXPECT_EQ(Gems(), test.Paid);
    EXPECT_TRUE(item.ChallengeData()->IsRewardCollected());
    EXPECT_FALSE(item.btnCollect->gameObject().activeSelf());
    EXPECT_FALSE(item.btnCollectRewarded->gameObject().activeSelf());
    EXPECT_TRUE(item.imgCompleted->gameObject().activeSelf());
    const auto collected = NamedEvents("collect_daily_challenge_reward");
    // Asserted rather than expected, because the lines below index the first event.
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].value("is_rewarded", ""), test.Rewarded ? "True" : "False");
    EXPECT_EQ(collected[0].value("challenge_type", ""), "CollectTip");
    const auto sources = NamedEvents("currency_source");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].value("source", ""), "Challenge_Collect_Reward");
    // The reported amount must be what the wallet got, so the rewarded case reports 300 and not
    // the base 100.
    EXPECT_EQ(sources[0].value("amount", ""), std::to_string(test.Paid));
    EXPECT_EQ(CountAdEvents("show", "rewarded"), test.Rewarded ? 1 : 0);
    if (test.Rewarded)
    {
        // Record 0 is the first the ad service made since the scene was built, because building it
        // cleared the recorder.
        EXPECT_EQ(Platform::ServiceRecorder::Records(Sim::kServiceName)[0].Fields.value("placement", ""),
                  "Rewarded_DailyChallenge");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChallengeCollectTest,
                         ::testing::Values(CollectCase{.Name = "Plain", .Rewarded = false, .Paid = 100},
                                           CollectCase{.Name = "WithTheAd", .Rewarded = true, .Paid = 300}),
                         TestSupport::CaseName());

TEST_F(ChallengesPopupTest, AnAdRewardAfterAPlainCollectPaysNothingMore)
{
    // A reward 30 frames away leaves time to press the plain button while the ad is still running.
    BuildPopupScene(30);
    StartDay({{.Name = "Tip", .Type = "CollectTip", .Done = 1, .Reward = 100}});
    Challenges().Show(false);
    Item& item = ItemOf("Tip");

    item.btnCollectRewarded->Press();
    Frames(2);
    ASSERT_EQ(Gems(), 0) << "the ad is still on";
    // The plain collect pays within the press; no frame runs before the balance is read.
    item.btnCollect->Press();
    EXPECT_EQ(Gems(), 100);
    // With the two frames before, 42 have passed since the ad was asked for, well beyond its 30.
    Frames(40);
    // Without this check the unchanged balance would prove nothing, since an ad that never paid
    // would leave it the same.
    EXPECT_EQ(CountAdEvents("reward_received"), 1) << "the ad did deliver its reward";
    EXPECT_EQ(Gems(), 100) << "paid once";
    EXPECT_EQ(NamedEvents("collect_daily_challenge_reward").size(), 1u);
}

// A currency the wallet has no balance of is looked up before anything is written.
struct MissingBalanceCase
{
    const char* Name;
    const char* Currency;
    // Text the error line must contain, quotes included.
    const char* Named;
};

class ChallengeMissingBalanceTest : public ChallengesPopupTest,
                                    public ::testing::WithParamInterface<MissingBalanceCase>
{
};

TEST_P(ChallengeMissingBalanceTest, LogsTheChallengeAndTheCurrencyAndChangesNothing)
{
    const MissingBalanceCase& test = GetParam();
    BuildPopupScene();
    StartDay(
        {{.Name = "Day 1 Tips", .Type = "CollectTip", .Done = 1, .Currency = test.Currency, .Reward = 100}});
    Challenges().Show(false);
    Item& item = ItemOf("Day 1 Tips");

    // No frames are needed, since a plain collect is settled within the press.
    item.btnCollect->Press();

    // The challenge stays uncollected and its button stays visible. Had it been marked before the
    // balance was looked up, the reward would be lost without being paid.
    EXPECT_FALSE(item.ChallengeData()->IsRewardCollected());
    EXPECT_TRUE(item.btnCollect->gameObject().activeSelf()) << "still there to collect";
    EXPECT_TRUE(NamedEvents("collect_daily_challenge_reward").empty());
    EXPECT_TRUE(NamedEvents("currency_source").empty());
    const auto errors = LinesWith("the reward of challenge \"Day 1 Tips\" is not paid");
    // Exactly one line for the one press; the check also guards the access to errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(test.Named), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Table, ChallengeMissingBalanceTest,
                         ::testing::Values(MissingBalanceCase{.Name = "ACurrencyWithoutABalance",
                                                              .Currency = "RealMoney",
                                                              .Named = "\"RealMoney\""},
                                           MissingBalanceCase{
                                               .Name = "NoCurrency", .Currency = "", .Named = "\"none\""}),
                         TestSupport::CaseName());

} // namespace
