/*
 * Drives a ScrollHelper on a scroll view inside a window and checks its two jobs: holding the list
 * at its top, locked, while the window's show animation plays, and bringing a given row to a
 * reference point. The window and the helper share one feedback player, which ties the lock to the
 * show. The lock has to end with the show however the show completes, so interrupted and instant
 * shows run through one parameterized test.
 */
#include "../UiComponentsTestSupport.h"

#include "core/ui/Utilities/ScrollHelper.h"

#include "support/LogCapture.h"

#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/ScrollRect.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace UiComponentsTest
{
namespace
{

using TestSupport::PrintTo;

using Engine::UI::RectTransform;
using QF::Core::UI::Utilities::ScrollHelper;

constexpr const char* kNotAssigned = "Scroll Rect, Content, or Target Object is not assigned!";

// A shop-like window: its show animation (0.2 s) on the window, and in its container a stock scroll view
// (400 × 600 at (50, 100)) over a 2000-high content of rows 100 high, with a ScrollHelper whose reference
// point sits 150 below the view's top.
class ScrollHelperTest : public UiComponentsFixture
{
protected:
    void SetUp() override
    {
        UiComponentsFixture::SetUp();
        Build(
            [&]
            {
                Engine::GameObject& object = MakeRect("Shop", canvas, 0, 0, 540, 960).gameObject();
                player = &AddShowPlayer(object);
                window = object.AddComponent<Element>();
                window->FbToggle = player;
                window->Container = &MakeRect("Container", &object, 0, 0, 540, 960).gameObject();
                Engine::GameObject& list = MakeImage("List", window->Container.Get(), 50, 100, 400, 600);
                scrollRect = list.AddComponent<Engine::UI::ScrollRect>();
                scrollRect->SetHorizontal(false);
                RectTransform& viewport = RectTransform::CreateObject("Viewport", &list);
                // Anchors at opposite corners and a zero size delta stretch the viewport over the
                // whole 400 × 600 list.
                viewport.SetAnchors({0, 0}, {1, 1});
                viewport.SetSizeDelta({0, 0});
                viewport.gameObject().AddComponent<Engine::UI::RectMask2D>();
                content = &RectTransform::CreateObject("Content", &viewport.gameObject());
                // With anchors and pivot at the top edge, the content's y is 0 at the top of the
                // list and grows as the list scrolls down.
                content->SetAnchors({0, 1}, {1, 1});
                content->SetPivot({0.5f, 1});
                content->SetSizeDelta({0, 2000});
                for (int i = 0; i < 20; ++i)
                {
                    RectTransform& row =
                        RectTransform::CreateObject("Row" + std::to_string(i), &content->gameObject());
                    row.SetAnchors({0.5f, 1}, {0.5f, 1});
                    row.SetPivot({0.5f, 1});
                    row.SetSizeDelta({400, 100});
                    // Row i has its top 100 × i below the content's top, so the 20 rows fill the
                    // 2000 exactly.
                    row.SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
                }
                scrollRect->SetContent(content);
                scrollRect->SetViewport(&viewport);
                // A child of the viewport and not of the content, so it stays in place while the
                // rows move past it.
                reference = &RectTransform::CreateObject("Reference", &viewport.gameObject());
                reference->SetAnchors({0.5f, 1}, {0.5f, 1});
                reference->SetAnchoredPosition({0, -150});
                // Added to the object that carries the ScrollRect, which the helper picks up by
                // itself; the player and the reference have to be assigned.
                helper = list.AddComponent<ScrollHelper>();
                helper->animationPlayer = player;
                helper->scrollTargetReference = reference;
            });
        // Starts away from the top, within the 2000 - 600 = 1400 that the content can scroll, so
        // that a jump to 0 shows.
        content->SetAnchoredPosition({0, 500});
    }

    // Takes an index from 0 to 19, the rows built in SetUp.
    RectTransform& Row(int _index) const
    {
        return *content->gameObject()
                    .FindChild("Row" + std::to_string(_index))
                    ->GetComponent<RectTransform>();
    }
    float ContentY() const { return content->anchoredPosition().y; }

    Engine::FeedbackPlayer* player = nullptr;
    Element* window = nullptr;
    Engine::UI::ScrollRect* scrollRect = nullptr;
    RectTransform* content = nullptr;
    RectTransform* reference = nullptr;
    ScrollHelper* helper = nullptr;
};

TEST_F(ScrollHelperTest, TheListOpensAtTheTopLockedUntilTheShowCompletes)
{
    ASSERT_EQ(helper->scrollRect(), scrollRect);
    int completed = 0;
    auto connection = window->ActionShowComplete.Connect([&] { ++completed; });
    window->Show(true);
    // No frame has run yet: the jump to the top and the lock both happen inside Show.
    EXPECT_EQ(ContentY(), 0.0f);
    EXPECT_FALSE(scrollRect->enabled());
    int frames = 0;
    // The limit of 30 frames ends the loop if the show never completes, and the check after it
    // then fails.
    for (; frames < 30 && completed == 0; ++frames)
    {
        ASSERT_FALSE(scrollRect->enabled()) << "frame " << frames;
        StepFrames();
    }
    ASSERT_EQ(completed, 1);
    // At 1/60 s a frame, 0.2 s takes 12 frames; fewer would mean that the animation was cut short.
    EXPECT_GE(frames, 12) << "0.2 s of show";
    EXPECT_TRUE(scrollRect->enabled());
}

struct SkipCase
{
    // The name labels the case in the test output. The action is a plain function pointer, so the
    // lambdas in the table cannot capture and get the window as an argument.
    const char* name;
    void (*show)(Element& _window);
};

// A show that never reaches the player's completion: the window's own completion unlocks the list.
const SkipCase kSkips[] = {
    {"SkippedByASecondShow",
     [](Element& _window)
     {
         _window.Show(true);
         StepFrames(3);
         // Comes 3 frames into a show of about 12, while the list is still locked.
         _window.Show(true);
     }},
    {"HiddenAndShownInstantlyDuringTheShow",
     [](Element& _window)
     {
         _window.Show(true);
         StepFrames(3);
         _window.Hide(true);
         _window.Show(false);
     }},
    {"InstantShow", [](Element& _window) { _window.Show(false); }},
};

class ScrollHelperSkipTest : public ScrollHelperTest, public ::testing::WithParamInterface<SkipCase>
{
};

TEST_P(ScrollHelperSkipTest, TheListUnlocksWhenTheWindowsShowCompletes)
{
    // The unlock is checked before any frame runs, so it has to happen within the last Show call.
    // The 30 frames after it cover more than a full show and prove that nothing left over from the
    // interrupted one locks the list again.
    GetParam().show(*window);
    EXPECT_EQ(ContentY(), 0.0f);
    EXPECT_TRUE(scrollRect->enabled());
    StepFrames(30);
    EXPECT_TRUE(scrollRect->enabled());
}

INSTANTIATE_TEST_SUITE_P(ScrollHelper, ScrollHelperSkipTest, ::testing::ValuesIn(kSkips),
                         TestSupport::CaseName());

TEST_F(ScrollHelperTest, ATargetIsBroughtToTheReferencePoint)
{
    window->Show(false);
    QF::Tests::LogCapture log;
    content->SetAnchoredPosition({0, 0});
    // Row 7's pivot (its top) is 700 below the content's top; the reference 150 below the view's top.
    helper->ScrollToTargetObject(&Row(7));
    // 700 - 150 = 550: the content moves up until the row's top meets the reference. The next
    // check confirms it in world positions, independent of that arithmetic.
    EXPECT_FLOAT_EQ(ContentY(), 550.0f);
    EXPECT_FLOAT_EQ(Row(7).transform().position().y, reference->transform().position().y);
    ASSERT_FALSE(log.Lines.empty());
    EXPECT_EQ(log.Lines.back().second, "Scrolled to target object: Row7");

    // Already there: nothing moves.
    helper->ScrollToTargetObject(&Row(7));
    // The distance between row and reference is now zero, so repeating the call does not drift.
    EXPECT_EQ(ContentY(), 550.0f);
}

TEST_F(ScrollHelperTest, AMissingTargetContentOrReferenceLogsAndChangesNothing)
{
    window->Show(false);
    QF::Tests::LogCapture log;
    // Counts over the whole capture, so each failed call has to raise the result by exactly one.
    const auto errors = [&]
    {
        return std::count_if(log.Lines.begin(), log.Lines.end(),
                             [](const auto& _line) {
                                 return _line.first == Engine::LogType::Error && _line.second == kNotAssigned;
                             });
    };
    helper->ScrollToTargetObject(nullptr);
    EXPECT_EQ(errors(), 1);
    helper->scrollTargetReference = nullptr;
    helper->ScrollToTargetObject(&Row(3));
    EXPECT_EQ(errors(), 2);
    // Put back so that the missing content is the only cause of the third error.
    helper->scrollTargetReference = reference;
    scrollRect->SetContent(nullptr);
    helper->ScrollToTargetObject(&Row(3));
    EXPECT_EQ(errors(), 3);
    // The instant show left the content at 0. A scroll to row 3 would have moved it to 300 - 150 =
    // 150, so 0 proves that no call got that far.
    EXPECT_EQ(ContentY(), 0.0f);
}

TEST_F(ScrollHelperTest, WithoutAnAnimationPlayerNothingIsLocked)
{
    // Only the helper loses the player; the window keeps its own reference to it and still plays
    // its show.
    helper->animationPlayer = nullptr;
    window->Show(true);
    EXPECT_TRUE(scrollRect->enabled());
    // Without a player the jump to the top is left out too, so the content keeps the position from
    // SetUp.
    EXPECT_EQ(ContentY(), 500.0f);
}

} // namespace
} // namespace UiComponentsTest
