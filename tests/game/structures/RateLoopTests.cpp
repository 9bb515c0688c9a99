/*
 * Tests the loop that makes guests show question bubbles, and the verdict that follows when a
 * question goes unanswered. The fixture builds a started chapter with short timings; Initialize
 * starts the loop, and from there tests run frame by frame and watch the manager's held question,
 * the message bubble, the rating and its widget. Most of them check moments in time, so they
 * depend on a fixed frame rate and a seeded random source. Level, timings and the starting rating
 * have to be set before the moment under test.
 */
#include "game/scenes/ChapterSceneTest.h"
#include "game/structures/RatingTestSupport.h"

#include "core/ui/Alert/UIQuestion.h"
#include "game/managers/RateManager.h"
#include "game/structures/RateUI.h"
#include "game/structures/UIMessageBubble.h"
#include "game/structures/UIQuestionPopup.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_RateBubblePool.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Structures::RateUI;
using QF::Game::Components::Structures::UIMessageBubble;
using QF::Game::Components::Structures::UIQuestionPopup;
using QF::Game::Managers::RateManager;
using QF::Game::UI::Screens::Game::UIScreenGame;
using UIQuestion = QF::UI::Core::Components::Alert::UIQuestion;
using namespace RatingTests;

// Turns seconds into frames for the whole file, so the expected moments hold only if a frame lasts
// 1/60 s.
constexpr int kFps = 60;
// The question loop's timings in this fixture (seconds).
constexpr float kStart = 2.0f;
// Pause before a question is shown. It applies to the first one too, which therefore comes 2 + 3 =
// 5 s after the start.
constexpr float kCoolDown = 3.0f;
// How long an unclicked question stays before it is hidden and a verdict is given.
constexpr float kHide = 4.0f;

int Frames(double _seconds)
{
    // Adding 0.5 rounds to the nearest frame. Without it, a product just below a whole number
    // would lose a frame; 9.8 s gives 588. Meant for times of zero or more.
    return static_cast<int>(_seconds * kFps + 0.5);
}

// "SceneUI" with the game screen shown, Chapter1 started with its whole lobby open, the rating manager and
// short question timings; the player at level 3. The loop starts when a test calls Initialize.
class RateLoopTest : public ChapterSceneTest
{
protected:
    void SetUp() override
    {
        ChapterSceneTest::SetUp();
        Build("Rating", [] { Engine::GameObject::Create("RateManager")->AddComponent<RateManager>(); });
        LoadChapter(0);
        Start();
        for (const auto& slot : FloorAt(0).airports)
            if (slot->IsLocked())
                slot->Unlock();
        UIScreenGame::Instance()->Show(false);
        // The timings are in place before a test calls Initialize, so the loop runs on them from
        // its start.
        SetQuestionTimes(kStart, kCoolDown, kHide);
        SetPlayerLevel(3);
        // A fixed seed makes the manager's random picks the same in every run.
        Manager().random.Seed(11);
        RunFrame();
    }

    static RateManager& Manager() { return *RateManager::Instance(); }
    static RateUI& Widget() { return *UIScreenGame::Instance()->m_RateUI; }
    static UIMessageBubble& Bubble() { return *UIScreenGame::Instance()->m_RateMessageBubble; }
    static std::string WidgetText() { return Widget().m_RateText->text(); }
    static std::vector<UIQuestion*> Questions()
    {
        return Chapter().GetComponentsInChildren<UIQuestion>(true);
    }
    // Counted over the whole chapter and not through the manager, so a second bubble that the
    // manager does not hold would be found.
    static int ShownQuestions()
    {
        int shown = 0;
        for (const UIQuestion* question : Questions())
            shown += question->IsVisible() ? 1 : 0;
        return shown;
    }
    // The question the manager is currently keeping track of, or null between questions.
    static UIQuestion* Held() { return Manager()._UIQuestion.Get(); }
    // Frames run until `_done` holds; -1 when not within `_maxFrames`.
    static int FramesUntil(const std::function<bool()>& _done, int _maxFrames)
    {
        for (int frame = 0; frame <= _maxFrames; ++frame)
        {
            // The condition is tested before a frame is run, so something already true returns 0.
            // Callers compare the result with 0, because -1 stands for a timeout.
            if (_done())
                return frame;
            RunFrame();
        }
        return -1;
    }
    static void RunFrames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }

    TapDriver m_Mouse{TapDriver::eVia::Mouse};
};

TEST_F(RateLoopTest, BelowLevelThreeNothingShowsThenTheFirstQuestionComesStartPlusCoolDownAfterTheGate)
{
    SetPlayerLevel(2);
    Manager().Initialize();
    // 62 s lies between two polls of the gate, at 60 s and 65 s, so the level rises while the loop
    // is waiting for its next look.
    RunFrames(Frames(62));
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(ShownQuestions(), 0);

    // The gate polls every 5 s from the start: it opens at 65 s, the question comes 2 + 3 s later.
    SetPlayerLevel(3);
    const int frames = FramesUntil([] { return Held() != nullptr; }, Frames(20));
    // 65 + 2 + 3 - 62 gives 8 s, or 480 frames. The count is exact: a gate that reacted at once
    // would give 300.
    EXPECT_EQ(frames, Frames(65 + kStart + kCoolDown - 62)) << "frames after the level rose";
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->VisibilityState(), UIQuestion::eVisibility::Shown);
    EXPECT_EQ(ShownQuestions(), 1);
}

TEST_F(RateLoopTest, AtLevelThreeTheFirstQuestionComesStartPlusCoolDownLater)
{
    Manager().Initialize();
    const int frames = FramesUntil([] { return Held() != nullptr; }, Frames(10));
    // 2 + 3 s are 300 frames. With the level already reached, the gate adds no wait of its own.
    EXPECT_EQ(frames, Frames(kStart + kCoolDown));
    EXPECT_EQ(ShownQuestions(), 1);
}

TEST_F(RateLoopTest, WithoutTheRatingContainerNoQuestionComes)
{
    UIScreenGame::Instance()->m_RatingContainer->SetActive(false);
    Manager().Initialize();
    // Six times the 5 s that a first question would need, so a late one would show up too.
    RunFrames(Frames(30));
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(ShownQuestions(), 0);
}

TEST_F(RateLoopTest, AnUnansweredQuestionHidesAfterTheHideTimeAndAFallShowsAtOnce)
{
    Manager().SetRate(5.0f); // every verdict falls
    Manager().Initialize();
    ASSERT_GE(FramesUntil([] { return Held() != nullptr; }, Frames(10)), 0);
    UIQuestion* question = Held();
    // Stops two frames short of the hide time, 238 of 240, to see the question still standing just
    // before it goes.
    RunFrames(Frames(kHide) - 2);
    EXPECT_TRUE(question->IsVisible()) << "shown for the hide time";

    ASSERT_GE(FramesUntil([] { return Rating() < 5.0f; }, Frames(2)), 0);
    EXPECT_FALSE(question->IsVisible());
    EXPECT_EQ(Held(), nullptr);
    ASSERT_TRUE(Bubble().IsVisible());
    // Which verdict was given is not known in advance, so its row is looked up by the text in the
    // bubble. The expected change is then read from that row.
    const auto verdict = DB_RateBubblePool::FindEntity(
        [](const DB_RateBubblePool& _row) { return _row.AnswerText() == Bubble().m_MessageText->text(); });
    ASSERT_NE(verdict, nullptr);
    EXPECT_LT(verdict->RateValue(), 0.0f);
    EXPECT_EQ(Bubble().m_RateValueText->text(), fmt::format("{0:.1f}", verdict->RateValue()));
    EXPECT_FLOAT_EQ(Rating(), 5.0f + verdict->RateValue());
    EXPECT_EQ(WidgetText(), fmt::format("{0:.1f}", Rating())) << "a fall shows at once";
    EXPECT_EQ(Widget().FlightCount(), 0);

    // The bubble goes 10 s after it showed.
    RunFrames(Frames(9.8));
    EXPECT_TRUE(Bubble().IsVisible());
    // The two runs add up to 10.3 s after the 9.8 s check, so the hide has to fall around the 10 s
    // mark.
    RunFrames(Frames(0.5));
    EXPECT_FALSE(Bubble().IsVisible());
}

TEST_F(RateLoopTest, AnUnansweredQuestionAtZeroRisesWhenTheStarsArrive)
{
    Manager().SetRate(0.0f); // every verdict rises
    Manager().Initialize();
    // The limit of 2 + 3 + 4 + 2 = 11 s covers the start, the cool-down, the full hide time and
    // two spare seconds.
    ASSERT_GE(FramesUntil([] { return Rating() > 0.0f; }, Frames(kStart + kCoolDown + kHide + 2)), 0);
    EXPECT_EQ(WidgetText(), "0.0") << "the stars are still flying";
    EXPECT_EQ(Widget().FlightCount(), 1);
    RunFrames(Frames(RateManager::kRiseParticleSeconds) + 2);
    EXPECT_EQ(Widget().FlightCount(), 0);
    EXPECT_EQ(WidgetText(), fmt::format("{0:.1f}", Rating()));
    // The rating started at 0, so the new rating equals the verdict's own value and both texts
    // must match.
    EXPECT_EQ(Bubble().m_RateValueText->text(), fmt::format("{0:.1f}", Rating()));
}

TEST_F(RateLoopTest, AClickedQuestionIsNeverHiddenAndNoOtherComesUntilTheExit)
{
    SetRating(3.0f);
    Manager().Initialize();
    ASSERT_GE(FramesUntil([] { return Held() != nullptr; }, Frames(10)), 0);
    UIQuestion* question = Held();
    RunFrames(Frames(0.5));
    ASSERT_TRUE(TapOn(m_Mouse, question->gameObject()));
    TapDriver::WaitSeconds(0.5);
    UIQuestionPopup& popup = *UIQuestionPopup::Instance();
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_TRUE(Manager().IsQuestionClicked);
    EXPECT_FALSE(question->IsVisible()) << "the bubble hides once the popup has opened";

    // 3 * (3 + 4) = 21 s is long enough for several questions to come and go, if the clicked one
    // did not hold the loop.
    RunFrames(Frames(3 * (kCoolDown + kHide)));
    EXPECT_EQ(Held(), question);
    EXPECT_EQ(ShownQuestions(), 0);
    EXPECT_FALSE(Bubble().IsVisible()) << "no verdict for a clicked question";
    EXPECT_FLOAT_EQ(Rating(), 3.0f);

    // An answer and the exit let it go; the next question comes a cool-down after the next pass.
    ASSERT_FALSE(popup._questionButtons.empty());
    // Answers that need an ad stand first, so the last button is one without an ad unless they all
    // need one.
    ASSERT_TRUE(TapOn(m_Mouse, *popup._questionButtons.back()));
    TapDriver::WaitSeconds(0.5);
    ASSERT_TRUE(popup.buttonClose->IsVisible());
    ASSERT_TRUE(TapOn(m_Mouse, popup.buttonClose->gameObject()));
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(Held(), nullptr);
    EXPECT_FALSE(Manager().IsQuestionClicked);
    // Allows 4 + 1 + 3 + 1 = 9 s: the wait in progress may have to run out before the loop sees
    // the release and begins the next cool-down.
    EXPECT_GE(FramesUntil([] { return Held() != nullptr; }, Frames(kHide + 1 + kCoolDown + 1)), 0);
}

TEST_F(RateLoopTest, ASecondInitializeLeavesOneLoop)
{
    Manager().Initialize();
    RunFrames(Frames(1));
    // Called while the first loop is under way. The new start must replace it, which the routine
    // count and the spacing of the questions below both check.
    Manager().Initialize();
    RunFrame();
    EXPECT_EQ(Manager().RoutineCount(), 1U);
    SetRating(5.0f);
    int most = 0;
    int shows = 0;
    bool held = false;
    for (int frame = 0; frame < Frames(40); ++frame)
    {
        RunFrame();
        most = std::max(most, ShownQuestions());
        // Counts the change from no question to a held one, so a question that stays up for many
        // frames counts once. In 40 s that happens at about 5, 13, 21, 29 and 37 s; the next would
        // come at 45 s.
        shows += !held && Held() != nullptr ? 1 : 0;
        held = Held() != nullptr;
    }
    EXPECT_EQ(most, 1);
    // From the second start: 5 s to the first, then every hide + 1 + cool-down = 8 s.
    EXPECT_EQ(shows, 5);
}

TEST_F(RateLoopTest, ARateBubbleHidesTenSecondsAfterItsFirstShowAndACancelledTimerDoesNotStick)
{
    SetRating(5.0f);
    Manager().GiveRateWithCanceled();
    RunFrames(Frames(0.3));
    ASSERT_TRUE(Bubble().IsVisible());
    EXPECT_TRUE(Bubble().IsOpened());
    // A second verdict 5 s later shows again but does not restart the timer.
    RunFrames(Frames(5));
    // Comes about 5.3 s after the first verdict. Had it restarted the timer, the bubble would stay
    // until about 15.3 s; instead it is still there at 9.8 s and gone by 10.4 s.
    Manager().GiveRateWithCanceled();
    RunFrames(Frames(4.5));
    EXPECT_TRUE(Bubble().IsVisible());
    RunFrames(Frames(0.6));
    EXPECT_FALSE(Bubble().IsVisible());
    EXPECT_FALSE(Bubble().IsOpened());

    // Switched off while its timer runs: the timer goes with it, and the next show starts a new one.
    Manager().GiveRateWithCanceled();
    RunFrames(Frames(2));
    // Only 2 s of the timer have run. If it survived the switch-off, it would hide the next show
    // after about 8 s, so the check at 9.5 s proves that a new timer was started.
    Bubble().gameObject().SetActive(false);
    EXPECT_FALSE(Bubble().IsOpened());
    Bubble().gameObject().SetActive(true);
    Manager().GiveRateWithCanceled();
    RunFrames(Frames(9.5));
    EXPECT_TRUE(Bubble().IsVisible());
    RunFrames(Frames(1));
    EXPECT_FALSE(Bubble().IsVisible());
}

} // namespace
