/*
 * Tests the popup in which a guest asks a question: how answers are ordered and labelled, what
 * they pay, and how the popup is left. Load builds the scene with a chosen ad result, OnlyQuestion
 * replaces the question, Open shows the popup and marks the question as clicked, Choose taps an
 * answer and Exit taps the close button. That order matters, because the exit appears only after
 * an answer and rewards are paid at the exit. The wallet, the rating and the manager's clicked
 * flag are shared state that the tests read back.
 */
#include "game/core/ads/AdManagerTest.h"
#include "game/structures/RatingTestSupport.h"
#include "support/CaseName.h"

#include "game/managers/RateManager.h"
#include "game/scenes/GameScenes.h"
#include "game/structures/RateUI.h"
#include "game/structures/UIQuestionButton.h"
#include "game/structures/UIQuestionPopup.h"
#include "game/structures/UIRatingPopup.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Currency.h>
#include <DB_NamePool.h>
#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/ui/Text.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Structures::UIQuestionButton;
using QF::Game::Components::Structures::UIQuestionPopup;
using QF::Game::Components::Structures::UIRatingPopup;
using QF::Game::Managers::RateManager;
using QF::Game::UI::Screens::Game::UIScreenGame;
using TestSupport::PrintTo;
using namespace RatingTests;

// High enough that the largest loss in these tests, 750, is taken in full without reaching zero.
constexpr long kStartCash = 10000;

// "SceneUI" as the game builds it over the wallet, analytics, the rating manager and the ad manager (its
// rewarded ads answered as the test says), the income per minute the test's; a mouse clicks the popup.
class QuestionPopupTest : public AdManagerTest
{
protected:
    void SetUp() override
    {
        AdManagerTest::SetUp();
        // Taps go to positions on the screen, some of them fixed, so the screen size is pinned
        // before a scene is built.
        Engine::Screen::SetSize(540, 960);
        QF::Game::Scenes::RegisterGameScenes();
    }

    void Load(eAdViewResult _ads = eAdViewResult::Completed)
    {
        // The rating manager is created together with the scene's managers, so it exists before
        // the UI scene is loaded.
        BuildScene(_ads, 1, [] { Engine::GameObject::Create("RateManager")->AddComponent<RateManager>(); });
        StartAds();
        Engine::SceneManager::LoadScene(std::string(QF::Core::Managers::GameManager::SCENE_UI));
        UIScreenGame::Instance()->Show(false);
        RunFrame();
        // Comes last, so the balance is the known starting amount whatever loading the scene did
        // to it.
        Cash().SetBalance(kStartCash);
    }

    // The popup as a tap on a question bubble opens it, once it has opened; the question counts as clicked.
    static void Open()
    {
        // Stands in for the question bubble: the callback sets the clicked flag, so tests can tell
        // whether the popup has released the question again.
        Popup().Show(
            {}, [] { RateManager::Instance()->IsQuestionClicked = true; }, true);
        Seconds(0.4);
        ASSERT_TRUE(Popup().IsVisible());
    }

    static UIQuestionPopup& Popup() { return *UIQuestionPopup::Instance(); }
    static QF::Core::Data::Local::Wallet::CurrencyBalance& Cash() { return Balance(DB_Currency::E_Cash()); }
    // The answer buttons in the order they stand.
    static std::vector<UIQuestionButton*> Buttons()
    {
        std::vector<UIQuestionButton*> buttons;
        // Inactive children are skipped, so an index into the result counts the buttons that the
        // player can see.
        for (const auto& child : Popup().m_QuestionContainer->children())
            if (child->activeSelf())
                buttons.push_back(child->GetComponent<UIQuestionButton>());
        return buttons;
    }
    static std::string TextOf(const Engine::Handle<Engine::UI::Text>& _label)
    {
        // Looks at the whole parent chain, so a label in a hidden container counts as hidden even
        // if it is active itself. A missing label gives the same text.
        return _label && _label->gameObject().activeInHierarchy() ? _label->text() : "(hidden)";
    }
    void Choose(std::size_t _index)
    {
        // Guards the indexing on the next line. The buttons are read afresh each time because
        // answering empties the list.
        ASSERT_LT(_index, Buttons().size());
        ASSERT_TRUE(TapOn(m_Mouse, Buttons()[_index]->gameObject()));
        Seconds(0.3);
    }
    void Exit()
    {
        ASSERT_TRUE(Popup().buttonClose->IsVisible()) << "the exit shows after an answer";
        ASSERT_TRUE(TapOn(m_Mouse, Popup().buttonClose->gameObject()));
        Seconds(0.1);
    }

    TapDriver m_Mouse{TapDriver::eVia::Mouse};
};

// The order comes out as if each answer with an ad were put in front of those already placed: A,
// then B A, then C B A, and D goes to the end.
TEST_F(QuestionPopupTest, AdsAnswersStandFirstInReverseRowOrderThenTheOthersInRowOrder)
{
    Load();
    OnlyQuestion({{.Text = "A"}, {.Text = "B", .Ads = true}, {.Text = "C", .Ads = true}, {.Text = "D"}});
    Open();
    std::vector<std::string> order;
    for (const UIQuestionButton* button : Buttons())
        order.push_back(button->m_QuestionText->text());
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A", "D"}));
    EXPECT_EQ(Popup()._questionButtons.size(), 4U);
    EXPECT_FALSE(Popup().buttonClose->gameObject().activeSelf()) << "no way out before an answer";
    EXPECT_EQ(Popup().m_MainText->text(), "May I ask something?");
    EXPECT_EQ(Popup().m_TypeText->text(), "Customer");
}

// One answer with the labels it must show before and after it is chosen, and the changes it must
// make at the exit. The changes are differences from the starting balance and rating, not final
// values.
struct RewardCase
{
    const char* Name;
    // Position among the shown buttons. It matches the row order here because none of the three
    // answers needs an ad.
    std::size_t Answer = 0;
    const char* CashLabel = "";
    const char* RateLabel = "";
    long CashChange = 0;
    float RatingChange = 0.0f;
    // A rise shows when the stars arrive; a fall at once.
    bool Flies = false;
};

class QuestionRewardTest : public QuestionPopupTest, public ::testing::WithParamInterface<RewardCase>
{
};

// Follows one answer from its button to the reply and on to the exit. The income is changed in
// between, so an amount worked out again at the exit would differ from the label.
TEST_P(QuestionRewardTest, EachAnswerPaysWhatItShowedAtFifteenHundredAMinute)
{
    const RewardCase& test = GetParam();
    Load();
    // Cash rewards count in minutes of income: at 1500 a minute, 2.0 is 3000 and -0.5 is -750.
    s_IncomePerMinute = 1500;
    SetRating(3.0f);
    OnlyQuestion({{.Text = "Generous", .Rewards = {{"cash", 2.0f}, {"rate", 0.5f}}},
                  {.Text = "Costly", .Rewards = {{"cash", -0.5f}, {"rate", -0.3f}}},
                  {.Text = "Even", .Rewards = {{"rate", 0.0f}}}});
    Open();
    // The button is read before the choice, since choosing takes the answer buttons away.
    const UIQuestionButton& button = *Buttons()[test.Answer];
    EXPECT_EQ(TextOf(button.m_CashRewardText), test.CashLabel);
    EXPECT_EQ(TextOf(button.m_RateRewardText), test.RateLabel);

    Choose(test.Answer);
    EXPECT_TRUE(Popup()._questionButtons.empty());
    EXPECT_EQ(Popup().m_MainText->text(), "Thanks!");
    EXPECT_EQ(TextOf(Popup().m_CashRewardText), test.CashLabel);
    EXPECT_EQ(TextOf(Popup().m_RateRewardText), test.RateLabel);
    EXPECT_EQ(Cash().Amount(), kStartCash) << "nothing is paid before the exit";
    // A later estimate does not change what the answer pays.
    s_IncomePerMinute = 99;

    Exit();
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(RateManager::Instance()->IsQuestionClicked);
    EXPECT_EQ(Cash().Amount(), Db::BigInteger(kStartCash + test.CashChange));
    const auto& widget = *UIScreenGame::Instance()->m_RateUI;
    // The rating itself has its new value right after the exit; for a rise, only the text on the
    // widget waits for the stars.
    EXPECT_FLOAT_EQ(Rating(), 3.0f + test.RatingChange);
    EXPECT_EQ(widget.FlightCount(), test.Flies ? 1 : 0);
    EXPECT_EQ(widget.m_RateText->text(), test.Flies ? "3.0" : fmt::format("{0:.1f}", Rating()));
    // Gives the stars time to land. After that the text must equal the rating in every case,
    // whether it flew or changed at once.
    Seconds(1.1);
    EXPECT_EQ(widget.m_RateText->text(), fmt::format("{0:.1f}", Rating()));
}

const RewardCase kRewardCases[] = {
    {.Name = "TwoMinutesAdded",
     .Answer = 0,
     .CashLabel = "+$3K",
     .RateLabel = "+0.5",
     .CashChange = 3000,
     .RatingChange = 0.5f,
     .Flies = true},
    {.Name = "HalfAMinuteSpent",
     .Answer = 1,
     .CashLabel = "-750$",
     .RateLabel = "-0.3",
     .CashChange = -750,
     .RatingChange = -0.3f},
    {.Name = "ZeroStillFlies", .Answer = 2, .CashLabel = "(hidden)", .RateLabel = "+0.0", .Flies = true},
};
INSTANTIATE_TEST_SUITE_P(Rewards, QuestionRewardTest, ::testing::ValuesIn(kRewardCases),
                         TestSupport::CaseName());

// Rewards with the same id are paid one by one, and none replaces another: 10000 + 2000 - 500
// gives 11500.
TEST_F(QuestionPopupTest, TwoCashRowsOfOneAnswerPayEachItsOwnAmount)
{
    Load();
    s_IncomePerMinute = 1000;
    OnlyQuestion({{.Text = "Mixed", .Rewards = {{"cash", 2.0f}, {"cash", -0.5f}}}});
    Open();
    Choose(0);
    Exit();
    EXPECT_EQ(Cash().Amount(), Db::BigInteger(kStartCash + 2000 - 500));
}

TEST_F(QuestionPopupTest, ARewardOfAnotherIdGrantsAndShowsNothing)
{
    Load();
    s_IncomePerMinute = 1000;
    SetRating(3.0f);
    // Ids have to match exactly: "Cash" differs from "cash" by its capital, and "rating" is not
    // "rate". Such a row is ignored and does not raise an error that would stop the answer.
    OnlyQuestion({{.Text = "Odd", .Rewards = {{"Cash", 2.0f}, {"rating", 1.0f}}}});
    Open();
    EXPECT_EQ(TextOf(Buttons()[0]->m_CashRewardText), "(hidden)");
    EXPECT_EQ(TextOf(Buttons()[0]->m_RateRewardText), "(hidden)");
    Choose(0);
    EXPECT_FALSE(Popup().m_CashRewardContainer->activeSelf());
    EXPECT_FALSE(Popup().m_RateRewardContainer->activeSelf());
    Exit();
    EXPECT_EQ(Cash().Amount(), kStartCash);
    EXPECT_FLOAT_EQ(Rating(), 3.0f);
}

struct AdCase
{
    const char* Name;
    Platform::Ads::eAdViewResult Result = Platform::Ads::eAdViewResult::Completed;
    // Whether the choice counts after the ad has ended; true only for the ad watched to its end.
    bool Answered = false;
};

class QuestionAdTest : public QuestionPopupTest, public ::testing::WithParamInterface<AdCase>
{
};

TEST_P(QuestionAdTest, AnAdsAnswerIsChosenOnlyOnceItsAdIsEarned)
{
    Load(GetParam().Result);
    // An ad has to be loaded before the answer is tapped. How it ends was settled in Load.
    Simulation().LoadRewardedAd(AdManager::REWARDED_UNIT_ID());
    RunFrame();
    OnlyQuestion({{.Text = "Plain"}, {.Text = "Premium", .Ads = true, .Rewards = {{"rate", 0.2f}}}});
    Open();
    // The answer with the ad is the second row but stands first, so index 0 is the one to choose.
    ASSERT_EQ(Buttons()[0]->m_QuestionText->text(), "Premium");
    Choose(0);
    Seconds(0.5);
    // These four checks must agree. After an unearned ad the popup is still asking, with no answer
    // selected, no exit and the question text in place.
    EXPECT_EQ(Popup().IsAsking(), !GetParam().Answered);
    EXPECT_EQ(Popup()._selectedAnswerData != nullptr, GetParam().Answered);
    EXPECT_EQ(Popup().buttonClose->gameObject().activeSelf(), GetParam().Answered);
    EXPECT_EQ(Popup().m_MainText->text(), GetParam().Answered ? "Thanks!" : "May I ask something?");
    EXPECT_TRUE(Popup().IsVisible());
}

const AdCase kAdCases[] = {
    {.Name = "Watched", .Result = Platform::Ads::eAdViewResult::Completed, .Answered = true},
    {.Name = "ClosedEarly", .Result = Platform::Ads::eAdViewResult::ClosedEarly},
    {.Name = "NeverShown", .Result = Platform::Ads::eAdViewResult::DisplayFailed},
};
INSTANTIATE_TEST_SUITE_P(Ads, QuestionAdTest, ::testing::ValuesIn(kAdCases), TestSupport::CaseName());

TEST_F(QuestionPopupTest, LeavingWithoutAnAnswerLogsAndKeepsTheQuestion)
{
    Load();
    OnlyQuestion({{.Text = "Only", .Rewards = {{"cash", 1.0f}}}});
    Open();
    // Clears what loading and opening logged, so the count covers the exit attempt alone.
    m_Log.Lines.clear();
    // Called directly because the close button is hidden before an answer and could not be tapped.
    Popup().OnClickExit();
    EXPECT_EQ(LinesWith(std::string(UIQuestionPopup::kNoAnswer)).size(), 1U);
    EXPECT_TRUE(RateManager::Instance()->IsQuestionClicked);
    EXPECT_EQ(Cash().Amount(), kStartCash);
    EXPECT_TRUE(Popup().IsVisible());
}

TEST_F(QuestionPopupTest, AnAnswerWithoutRewardsShowsTheReplyAndStillReleasesTheQuestion)
{
    Load();
    SetRating(2.0f);
    // The answer brings its own reply and no rewards: both reward containers must stay hidden, yet
    // the exit has to work and release the question as usual.
    OnlyQuestion({{.Text = "Nothing", .Reply = "Fine."}});
    Open();
    Choose(0);
    EXPECT_EQ(Popup().m_MainText->text(), "Fine.");
    EXPECT_FALSE(Popup().m_CashRewardContainer->activeSelf());
    EXPECT_FALSE(Popup().m_RateRewardContainer->activeSelf());
    Exit();
    EXPECT_FALSE(RateManager::Instance()->IsQuestionClicked);
    EXPECT_EQ(Cash().Amount(), kStartCash);
    EXPECT_FLOAT_EQ(Rating(), 2.0f);
}

TEST_F(QuestionPopupTest, OnlyTheExitClosesItAndAHideAnyOtherWayReleasesWithoutPaying)
{
    Load();
    OnlyQuestion({{.Text = "Pay", .Rewards = {{"cash", 1.0f}}}});
    s_IncomePerMinute = 1000;
    Open();
    // Waits well past the opening, so a close button that appeared after a delay would be noticed.
    Seconds(1);
    EXPECT_FALSE(Popup().buttonClose->IsVisible()) << "no delayed close button";
    m_Mouse.Tap({20, 20}); // the dimmed background
    EXPECT_TRUE(Popup().IsVisible());
    Choose(0);
    m_Mouse.Tap({20, 20});
    EXPECT_TRUE(Popup().IsVisible()) << "not after an answer either";

    // The answer worth 1000 is already chosen, but the popup is hidden by code and not through its
    // exit. The question is released and the cash stays as it was.
    Popup().Hide(false);
    EXPECT_FALSE(RateManager::Instance()->IsQuestionClicked);
    EXPECT_EQ(Cash().Amount(), kStartCash);
}

// Two ways to leave the popup with nothing to ask: no question at all, or a question without a
// guest of the matching kind.
struct CannotAskCase
{
    const char* Name;
    bool NoQuestion = false;
    std::string_view Error;
};

class QuestionCannotAskTest : public QuestionPopupTest, public ::testing::WithParamInterface<CannotAskCase>
{
};

TEST_P(QuestionCannotAskTest, LogsReleasesTheQuestionAndHides)
{
    Load();
    if (GetParam().NoQuestion)
        for (const auto& question : DB_RateSystem::E_Default()->FillQuestionPool())
            question->Delete();
    else
    {
        // The question exists but asks for a guest of type Object, and the guests of that type are
        // deleted next. This gets past the first check and reaches the second error.
        OnlyQuestion({{.Text = "Hello"}}, eRateCustomerType::Object);
        for (const auto& guest : DB_RateSystem::E_Default()->FillNamePool())
            if (guest->RateCustomerType() == eRateCustomerType::Object)
                guest->Delete();
    }
    // Open is not used here because it asserts that the popup is visible, and this popup must end
    // up hidden.
    Popup().Show(
        {}, [] { RateManager::Instance()->IsQuestionClicked = true; }, true);
    Seconds(0.4);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(RateManager::Instance()->IsQuestionClicked);
    EXPECT_EQ(LinesWith(std::string(GetParam().Error)).size(), 1U);
    EXPECT_TRUE(Popup()._questionButtons.empty());
}

const CannotAskCase kCannotAskCases[] = {
    {.Name = "NoQuestion", .NoQuestion = true, .Error = UIQuestionPopup::kNoQuestion},
    {.Name = "NoGuestOfItsKind", .Error = UIQuestionPopup::kNoGuest},
};
INSTANTIATE_TEST_SUITE_P(CannotAsk, QuestionCannotAskTest, ::testing::ValuesIn(kCannotAskCases),
                         TestSupport::CaseName());

TEST_F(QuestionPopupTest, TheRatingPopupShowsTheHotelAndItsProfit)
{
    Load();
    // The shipped bands: 3.0 lies in [2.95, 3.95], which pays 20 %.
    SetRating(3.0f);
    // Opened by tapping the rating widget on the game screen, which also covers the link between
    // the two.
    ASSERT_TRUE(TapOn(m_Mouse, UIScreenGame::Instance()->m_RateUI->gameObject()));
    Seconds(0.4);
    UIRatingPopup& popup = *UIRatingPopup::Instance();
    ASSERT_TRUE(popup.IsVisible());
    // The comparison is exact, including the space at the start of both texts.
    EXPECT_EQ(popup.m_ChapterNameText->text(), " Hotel 1");
    EXPECT_EQ(popup.m_ProfitText->text(), " All Profits 20%");
}

} // namespace
