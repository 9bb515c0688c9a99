/*
 * These tests play the rating feature in the running game, with taps and waiting time in place of
 * direct calls. A question bubble appears over a station, a tap opens the popup, an answer shows
 * its reward, and closing the popup pays it and moves the widget. The other two tests let a
 * question run out until a verdict appears, and look at the star sign. The fixture shortens the
 * question times and raises the player's level after the opening conversation, because the
 * question loop waits for both. Pictures are written only in builds that define a screenshot
 * directory.
 */
#include "game/structures/RatingTestSupport.h"
#include "support/RunningGameTest.h"
#include "support/Screenshot.h"

#include "core/ui/Alert/UIQuestion.h"
#include "core/ui/Slider/UISlider.h"
#include "game/floors/Station.h"
#include "game/managers/RateManager.h"
#include "game/structures/RateSignWorld.h"
#include "game/structures/RateUI.h"
#include "game/structures/UIMessageBubble.h"
#include "game/structures/UIQuestionButton.h"
#include "game/structures/UIQuestionPopup.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_QuestionButtons.h>
#include <DB_QuestionPool.h>
#include <DB_RateSystem.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>
#include <nlohmann/json.hpp>
#include <platform/core/ServiceRecorder.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Structures::RateSignWorld;
using QF::Game::Components::Structures::UIQuestionButton;
using QF::Game::Components::Structures::UIQuestionPopup;
using QF::Game::Managers::RateManager;
using QF::Game::UI::Screens::Game::UIScreenGame;
using UIQuestion = QF::UI::Core::Components::Alert::UIQuestion;
using namespace RatingTests;

// The game as the player starts it, past its first story, the player at level 3 and the questions a few
// seconds apart.
class RatingGameTest : public RunningGameTest
{
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
#if defined(HOTEL_SCREENSHOT_DIR)
        // The fonts are switched before the game starts, so that its texts are built with them.
        TestScreenshot::UseRealFonts();
#endif
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
        // The last time is long here, which leaves the question open while the first test taps
        // through it.
        SetQuestionTimes(1.0f, 2.0f, 30.0f);
        SetPlayerLevel(3);
    }
    void TearDown() override
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        TestScreenshot::UseDefaultFonts();
#endif
        RunningGameTest::TearDown();
    }

    static void Picture(const std::string& _name)
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        std::string error;
        // A failed write marks the test as failed but returns only from this helper; the test
        // itself carries on.
        ASSERT_TRUE(TestScreenshot::Write(_name, error)) << error;
#else
        (void)_name;
#endif
    }

    // The cash amounts the wallet reported with the source "Question", signed (a spend below 0).
    static std::vector<Db::BigInteger> QuestionPayments()
    {
        std::vector<Db::BigInteger> amounts;
        // A source of 50 is listed as 50 and a sink of 50 as -50. All sources come before all
        // sinks, so the list is not in order of time.
        for (const auto& [event, sign] : {std::pair{"currency_source", 1}, {"currency_sink", -1}})
            for (const nlohmann::json& fields : NamedEvents(event))
                if (fields.value("source", "") == "Question")
                {
                    // The amount may arrive as text or as a number. Text goes straight into the
                    // big integer, while a number passes through a double.
                    const nlohmann::json& amount = fields.at("amount");
                    const Db::BigInteger value = amount.is_string()
                                                     ? Db::BigInteger(amount.get<std::string>())
                                                     : Db::BigInt::FromDouble(amount.get<double>());
                    amounts.push_back(value * sign);
                }
        return amounts;
    }
};

TEST_F(RatingGameTest, ABubbleOverAStationOpensTheQuestionAndTheAnswerPaysAndMovesTheWidget)
{
    // One shipped question is left to draw; its answer "Sure, for a small fee" pays one minute of income
    // and raises the rating by 0.1.
    for (const auto& question : DB_RateSystem::E_Default()->FillQuestionPool())
        if (question->MainQuestion() != "Could I keep my room until the evening?")
            question->Delete();
    // With a single question left the draw has only one outcome, so the texts below can be
    // compared word for word.
    ASSERT_EQ(DB_RateSystem::E_Default()->FillQuestionPool().size(), 1U);
    SetRating(3.0f);
    RateManager& rating = *RateManager::Instance();
    const auto& widget = *UIScreenGame::Instance()->m_RateUI;
    // The level gate polls every 5 s; then 1 + 2 s.
    ASSERT_TRUE(TapDriver::WaitUntil([&rating] { return rating._UIQuestion.Get() != nullptr; }, 60 * 12));
    // The manager's pointer is null again at the end of the test, so this reference is used only
    // while the question is open.
    UIQuestion& bubble = *rating._UIQuestion;
    auto* station = bubble.GetComponentInParent<QF::Game::Components::Stations::Production::Station>();
    ASSERT_NE(station, nullptr) << "the bubble stands over a station";
    // The link has to hold both ways: the bubble sits below the station in the hierarchy, and the
    // station points back at the same bubble.
    EXPECT_EQ(station->m_UIQuestion.Get(), &bubble);
    TapDriver::WaitSeconds(0.5);
    EXPECT_EQ(widget.m_RateText->text(), "3.0");
    Picture("rating-question-bubble.png");

    ASSERT_TRUE(TapOn(m_Mouse, bubble.gameObject()));
    TapDriver::WaitSeconds(0.5);
    UIQuestionPopup& popup = *UIQuestionPopup::Instance();
    ASSERT_TRUE(popup.IsVisible());
    // The flag stays set while the popup is open and is checked again, cleared, after closing.
    EXPECT_TRUE(rating.IsQuestionClicked);
    EXPECT_FALSE(bubble.IsVisible());
    Picture("rating-question-popup.png");

    UIQuestionButton* button = nullptr;
    // The button is found by its text, so the test does not depend on the order in which answers
    // are laid out.
    for (const auto& object : popup._questionButtons)
        if (auto* candidate = object->GetComponent<UIQuestionButton>();
            candidate->_questionAnswerData->ButtonText() == "Sure, for a small fee")
            button = candidate;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TapOn(m_Mouse, button->gameObject()));
    TapDriver::WaitSeconds(0.5);
    EXPECT_EQ(popup.m_MainText->text(), "Fair enough, worth it.");
    EXPECT_EQ(popup.m_RateRewardText->text(), "+0.1");
    Picture("rating-question-answer.png");

    // The shown amount is read before closing, and the recorder is cleared after that, so the
    // payments found later come from the closing tap or what follows it.
    const std::string shownCash = popup.m_CashRewardText->text();
    Platform::ServiceRecorder::Clear();
    ASSERT_TRUE(TapOn(m_Mouse, popup.buttonClose->gameObject()));
    // The wait covers the flight of the stars; the widget's text and slider are expected to have
    // changed by its end.
    TapDriver::WaitSeconds(1.5);
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_FALSE(rating.IsQuestionClicked);
    EXPECT_EQ(rating._UIQuestion.Get(), nullptr);
    EXPECT_FLOAT_EQ(Rating(), 3.1f);
    EXPECT_EQ(widget.m_RateText->text(), "3.1") << "the stars have arrived";
    EXPECT_FLOAT_EQ(widget.m_RateSlider->value(), 3.1f);
    const std::vector<Db::BigInteger> paid = QuestionPayments();
    // Exactly one payment: a reward granted twice, or a spend under the same source, would change
    // the count.
    ASSERT_EQ(paid.size(), 1U);
    EXPECT_GT(paid[0], Db::BigInteger(0));
    // The popup only offers text, so the paid amount goes through the same formatting before the
    // two are compared.
    EXPECT_EQ(QF::Game::Components::Structures::CashRewardText(paid[0], 1.0f), shownCash)
        << "it pays what it showed";
    Picture("rating-widget.png");
}

TEST_F(RatingGameTest, AnUnansweredQuestionEndsInAVerdictOnTheGameScreen)
{
    // Replaces the long last time from SetUp with a short one, so the question runs out without a
    // tap.
    SetQuestionTimes(1.0f, 2.0f, 2.0f);
    const auto& bubble = *UIScreenGame::Instance()->m_RateMessageBubble;
    ASSERT_TRUE(TapDriver::WaitUntil([&bubble] { return bubble.IsVisible(); }, 60 * 15));
    TapDriver::WaitSeconds(0.5);
    // A visible bubble could still be blank, so its text is checked as well.
    EXPECT_FALSE(bubble.m_MessageText->text().empty());
    Picture("rating-verdict-bubble.png");
}

TEST_F(RatingGameTest, TheStarSignOnTheRoofShowsTheRating)
{
    // The rating is set through the manager, and 3.4 lights three whole stars.
    RateManager::Instance()->SetRate(3.4f);
    TapDriver::WaitSeconds(2);
    auto* sign = Engine::SceneManager::FindFirstActive<RateSignWorld>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->LitStarCount(), 3);
    Picture("rating-star-sign.png");
}

} // namespace
