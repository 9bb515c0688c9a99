#include "FxTestSupport.h"

#include "engine/fx/AnchoredPositionStep.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/HapticStep.h"
#include "engine/fx/LocalScaleStep.h"
#include "support/CaseName.h"

#include <functional>
#include <string>

namespace FxTests
{
namespace
{

// The show/hide cycle of a UI element driven by its toggle player: played forward to show, backward to
// hide; an interrupting call skips the running play and then takes the instant path.
class ToggleElement : public PlayerRig
{
public:
    ToggleElement() : PlayerRig("Element")
    {
        container = &RectTransform::CreateObject("Container", object).gameObject();
        auto& alpha = player->AddFeedback<CanvasGroupAlphaStep>();
        alpha.SetFeedbackDuration(0.5f);
        auto& scale = player->AddFeedback<LocalScaleStep>();
        scale.From = Vector3{0.5f, 0.5f, 0.5f};
        scale.Timing.InitialDelay = 0.3f;
        player->AddFeedback<HapticStep>();
        m_Play = player->Events.OnPlay.Connect([this] { Backward() ? HideStart() : ShowStart(); });
        m_Complete =
            player->Events.OnComplete.Connect([this] { Backward() ? HideComplete() : ShowComplete(); });
        container->SetActive(false);
    }

    void Show() { Toggle(eFeedbackDirection::TopToBottom); }
    void Hide() { Toggle(eFeedbackDirection::BottomToTop); }

    GameObject* container = nullptr;
    bool shown = false;
    int showStarts = 0, showCompletes = 0, hideStarts = 0, hideCompletes = 0;

private:
    bool Backward() const { return player->Direction == eFeedbackDirection::BottomToTop; }

    void Toggle(eFeedbackDirection _direction)
    {
        player->Direction = _direction;
        if (!player->IsPlaying())
        {
            player->PlayFeedbacks();
            return;
        }
        player->SkipToTheEnd();
        if (Backward())
        {
            HideStart();
            HideComplete();
        }
        else
        {
            ShowStart();
            ShowComplete();
        }
    }

    void ShowStart()
    {
        shown = true;
        container->SetActive(true);
        ++showStarts;
    }
    void ShowComplete() { ++showCompletes; }
    void HideStart()
    {
        shown = false;
        ++hideStarts;
    }
    void HideComplete()
    {
        container->SetActive(false);
        ++hideCompletes;
    }

    Engine::Connection m_Play;
    Engine::Connection m_Complete;
};

struct InterruptCase
{
    const char* name;
    int framesBeforeInterrupt; // of the 30-frame play
};

using TestSupport::PrintTo;

// Interrupted at the play itself, while the scale waits for its delay, while both run, one frame before the
// end.
const InterruptCase kInterrupts[] = {
    {"AtThePlay", 0},
    {"DuringTheScaleDelay", 5},
    {"WhileBothRun", 20},
    {"JustBeforeTheEnd", 29},
};

class FeedbackSkipInterrupt : public FxTest, public ::testing::WithParamInterface<InterruptCase>
{
};

TEST_P(FeedbackSkipInterrupt, HideDuringShowEndsHiddenAtTheInitialValuesWithEachMomentOnce)
{
    ToggleElement e;
    e.Show();
    Step(GetParam().framesBeforeInterrupt);
    const std::size_t haptics = Haptics::History().size();
    e.Hide();

    EXPECT_FALSE(e.shown);
    EXPECT_FALSE(e.container->activeSelf());
    EXPECT_EQ(e.group->alpha(), 0.0f);
    ExpectNear(e.object->transform().localScale, Vector3{0.5f, 0.5f, 0.5f}, "scale at its backward end");
    EXPECT_FALSE(e.player->IsPlaying());
    EXPECT_EQ(Haptics::History().size(), haptics) << "a skip plays nothing";
    Step(60);
    EXPECT_EQ(e.showStarts, 1);
    EXPECT_EQ(e.showCompletes, 0);
    EXPECT_EQ(e.hideStarts, 1);
    EXPECT_EQ(e.hideCompletes, 1) << "the skip raised no completion of its own";
    EXPECT_FALSE(e.container->activeSelf());
}

TEST_P(FeedbackSkipInterrupt, ShowDuringHideEndsShownAtTheFinalValuesWithEachMomentOnce)
{
    ToggleElement e;
    e.Show();
    Step(30);
    e.Hide();
    Step(GetParam().framesBeforeInterrupt);
    e.Show();

    EXPECT_TRUE(e.shown);
    EXPECT_TRUE(e.container->activeSelf());
    EXPECT_EQ(e.group->alpha(), 1.0f);
    ExpectNear(e.object->transform().localScale, Vector3::one(), "scale at its forward end");
    Step(60);
    EXPECT_EQ(e.showStarts, 2);
    EXPECT_EQ(e.showCompletes, 2);
    EXPECT_EQ(e.hideStarts, 1);
    EXPECT_EQ(e.hideCompletes, 0);
    EXPECT_TRUE(e.container->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackSkipInterrupt, ::testing::ValuesIn(kInterrupts),
                         TestSupport::CaseName());

struct PositionSkipCase
{
    const char* name;
    eTweenValueMode mode;
    Vector2 from, to;
    eFeedbackDirection direction;
    std::function<void(AnchoredPositionStep&)> adjust{};
    Vector2 expected;
};

// The rect rests at (50, 200) when the player initialises.
const PositionSkipCase kPositionSkips[] = {
    {.name = "RelativeForward",
     .mode = eTweenValueMode::Relative,
     .from = {0, -100},
     .to = {0, 0},
     .direction = eFeedbackDirection::TopToBottom,
     .expected = {50, 200}},
    {.name = "RelativeBackward",
     .mode = eTweenValueMode::Relative,
     .from = {0, -100},
     .to = {0, 0},
     .direction = eFeedbackDirection::BottomToTop,
     .expected = {50, 100}},
    {.name = "AbsoluteForward",
     .mode = eTweenValueMode::Absolute,
     .from = {10, 10},
     .to = {30, 40},
     .direction = eFeedbackDirection::TopToBottom,
     .expected = {30, 40}},
    {.name = "AbsoluteBackward",
     .mode = eTweenValueMode::Absolute,
     .from = {10, 10},
     .to = {30, 40},
     .direction = eFeedbackDirection::BottomToTop,
     .expected = {10, 10}},
    {.name = "NotReversedBackward",
     .mode = eTweenValueMode::Absolute,
     .from = {10, 10},
     .to = {30, 40},
     .direction = eFeedbackDirection::BottomToTop,
     .adjust = [](AnchoredPositionStep& _s) { _s.Timing.ReverseWhenPlayerBackward = false; },
     .expected = {30, 40}},
    {.name = "NeverChosen",
     .mode = eTweenValueMode::Absolute,
     .from = {10, 10},
     .to = {30, 40},
     .direction = eFeedbackDirection::TopToBottom,
     .adjust = [](AnchoredPositionStep& _s) { _s.Chance = 0.0f; },
     .expected = {30, 40}},
    {.name = "StillDelayed",
     .mode = eTweenValueMode::Relative,
     .from = {0, -100},
     .to = {0, 0},
     .direction = eFeedbackDirection::BottomToTop,
     .adjust = [](AnchoredPositionStep& _s) { _s.Timing.InitialDelay = 10.0f; },
     .expected = {50, 100}},
};

class FeedbackSkipPosition : public FxTest, public ::testing::WithParamInterface<PositionSkipCase>
{
};

TEST_P(FeedbackSkipPosition, LeavesThePositionAtItsEndForTheDirectionNeverAtTheOrigin)
{
    const PositionSkipCase& c = GetParam();
    for (const int framesPlayed : {-1, 0, 4})
    {
        SCOPED_TRACE(::testing::Message() << "frames played before the skip: " << framesPlayed);
        RectTransform& rect = RectTransform::CreateObject("Panel");
        rect.SetAnchoredPosition({50, 200});
        auto& player = *rect.gameObject().AddComponent<FeedbackPlayer>();
        auto& step = player.AddFeedback<AnchoredPositionStep>();
        step.Mode = c.mode;
        step.From = c.from;
        step.To = c.to;
        if (c.adjust)
            c.adjust(step);
        EventLog log(player);
        player.Direction = c.direction;
        if (framesPlayed >= 0)
        {
            player.PlayFeedbacks();
            Step(framesPlayed);
        }
        const std::size_t completesBeforeSkip = log.completes.size();
        player.SkipToTheEnd();
        CoreUi::ExpectNear(rect.anchoredPosition(), c.expected, "anchored position after the skip");
        Step(30);
        CoreUi::ExpectNear(rect.anchoredPosition(), c.expected, "nothing moves it afterwards");
        EXPECT_EQ(log.plays.size(), framesPlayed >= 0 ? 1u : 0u) << "a skip raises no OnPlay";
        EXPECT_EQ(log.completes.size(), completesBeforeSkip) << "a skip raises no OnComplete";
        GameObject::Destroy(&rect.gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackSkipPosition, ::testing::ValuesIn(kPositionSkips),
                         TestSupport::CaseName());

using FeedbackSkip = FxTest;

TEST_F(FeedbackSkip, APlayAfterASkipCompletesOnceAgain)
{
    ToggleElement e;
    EventLog log(*e.player);
    e.Show();
    Step(10);
    e.player->SkipToTheEnd();
    Step(40);
    EXPECT_TRUE(log.completes.empty());
    e.player->PlayFeedbacks();
    Step(30);
    EXPECT_EQ(log.plays.size(), 2u);
    EXPECT_EQ(log.completes.size(), 1u);
}

} // namespace
} // namespace FxTests
