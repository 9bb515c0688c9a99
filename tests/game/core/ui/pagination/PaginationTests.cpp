/*
 * Drives a three-page book through simulated taps and checks which page shows, how the page
 * buttons look and which page changes are announced. The fixture builds the book and records each
 * announced page index, so the tests can compare the whole sequence. Presses normally wait until
 * the slide is over, since the book ignores page changes while a page slides in. Tests that need a
 * running slide tap without waiting.
 */
#include "game/core/ui/WidgetTestScene.h"

#include "core/ui/Pagination/UIPagination.h"
#include "core/ui/Pagination/UIPaginationButton.h"
#include "core/ui/Pagination/UIPaginationButtonState.h"
#include "core/ui/Pagination/UIPaginationPage.h"
#include "game/kit/CompositeWidgets.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::UI::Core::Components::Pagination::UIPagination;
using QF::UI::Core::Components::Pagination::UIPaginationButton;
using eButtonState = UIPaginationButton::eButtonState;

// 0.2 s × 60 frames per second = 12.
constexpr int kSlideFrames = 12; // a page's show of 0.2 s

// Three pages built with the game's builder; every press goes through the tap driver.
class PaginationTest : public WidgetTestScene
{
protected:
    void SetUp() override
    {
        WidgetTestScene::SetUp();
        BuildWidgets(
            [](Node _canvas) {
                QF::Game::Kit::Pagination(_canvas.Child("Book").Centered({900, 700}),
                                          {"One", "Two", "Three"});
            });
        // Connected after the book is built, so the record holds only what the tests cause.
        m_Changes = Book().OnPageChanged.Connect([this](int _page) { m_Shown.push_back(_page); });
    }

    // Looks the book up afresh on each call and needs the scene from SetUp to exist.
    static UIPagination& Book() { return *TapDriver::FindObject("Book")->GetComponent<UIPagination>(); }
    static UIPaginationButton& Dot(int _page)
    {
        return *Book().paginationButtons[static_cast<std::size_t>(_page)];
    }

    // Waits one frame longer than the slide, so the next press meets a book that accepts input
    // again.
    void Press(const UIPaginationButton& _button)
    {
        TapOn(_button);
        TapDriver::Wait(kSlideFrames + 1);
    }
    // Which pages are shown, as their indices.
    static std::vector<int> ShownPages()
    {
        std::vector<int> shown;
        for (std::size_t i = 0; i < Book().pages.size(); ++i)
            if (Book().pages[i]->IsVisible())
                shown.push_back(static_cast<int>(i));
        return shown;
    }

    std::vector<int> m_Shown;
    Engine::Connection m_Changes;
};

// Starts with no page visible, so the first press shows that choosing a page works without a
// previous one to hide.
TEST_F(PaginationTest, NoPageShowsUntilOneIsChosen)
{
    EXPECT_TRUE(ShownPages().empty());
    Press(Dot(1));
    EXPECT_EQ(ShownPages(), std::vector<int>{1});
    EXPECT_EQ(Book().CurrentPageIndex(), 1);
    EXPECT_EQ(Book().CurrentPage(), Book().pages[1].Get());
    EXPECT_EQ(m_Shown, std::vector<int>{1});
    // Index 2 is the last of three siblings, and later siblings draw on top.
    EXPECT_EQ(Book().pages[1]->transform().GetSiblingIndex(), 2) << "drawn above the other pages";

    Press(Dot(2));
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
    EXPECT_EQ(Dot(2).ButtonState, eButtonState::Current);
    EXPECT_EQ(Dot(1).ButtonState, eButtonState::Other);
    EXPECT_FALSE(Dot(2).interactable()) << "the current page's button";
    EXPECT_FALSE(Dot(1).CurrentState->IsVisible());
    EXPECT_TRUE(Dot(1).OtherState->IsVisible());
    EXPECT_EQ(m_Shown, (std::vector<int>{1, 2}));
}

struct EndCase
{
    const char* name;
    bool loop;
    // The page opened first, through its own button.
    int from;
    bool next; // else previous
    int expected;
};

using TestSupport::PrintTo;

class PaginationEnds : public PaginationTest, public ::testing::WithParamInterface<EndCase>
{
};

// At either end the press wraps round with looping on and stays put with it off. Staying put still
// announces the page: without looping, next on page 2 records {2} again.
TEST_P(PaginationEnds, WrapOnlyWithLoop)
{
    const EndCase& c = GetParam();
    Book().loop = c.loop;
    Press(Dot(c.from));
    // Drops the record of the press that opened the starting page, leaving only the end press to
    // compare.
    m_Shown.clear();
    Press(c.next ? *Book().nextButton : *Book().prevButton);
    EXPECT_EQ(Book().CurrentPageIndex(), c.expected);
    EXPECT_EQ(ShownPages(), std::vector<int>{c.expected});
    EXPECT_EQ(m_Shown, std::vector<int>{c.expected}) << "the page is shown (again)";
}

INSTANTIATE_TEST_SUITE_P(
    Pagination, PaginationEnds,
    ::testing::Values(
        EndCase{.name = "LoopNextFromLastShowsFirst", .loop = true, .from = 2, .next = true, .expected = 0},
        EndCase{.name = "NextFromLastShowsItAgain", .loop = false, .from = 2, .next = true, .expected = 2},
        EndCase{.name = "LoopPrevFromFirstShowsLast", .loop = true, .from = 0, .next = false, .expected = 2},
        EndCase{.name = "PrevFromFirstShowsItAgain", .loop = false, .from = 0, .next = false, .expected = 0},
        EndCase{.name = "NextInTheMiddle", .loop = true, .from = 1, .next = true, .expected = 2},
        EndCase{.name = "PrevInTheMiddle", .loop = false, .from = 1, .next = false, .expected = 0}),
    TestSupport::CaseName());

TEST_F(PaginationTest, InputIsIgnoredWhileAPageSlidesIn)
{
    Press(Dot(0));
    // A bare tap without the wait, so the slide is still running for the checks that follow.
    TapOn(Dot(1));
    ASSERT_TRUE(Book().IsSliding());
    // The index switches when the slide starts, not when it ends.
    ASSERT_EQ(Book().CurrentPageIndex(), 1);

    TapOn(Dot(2)); // two frames into the slide
    EXPECT_EQ(Book().CurrentPageIndex(), 1) << "a page button while sliding";
    TapOn(*Book().nextButton);
    EXPECT_EQ(Book().CurrentPageIndex(), 1) << "next while sliding shows the same page again";
    TapDriver::Wait(kSlideFrames + 1);
    EXPECT_FALSE(Book().IsSliding());
    EXPECT_EQ(ShownPages(), std::vector<int>{1});
}

// Switching the book off and on must leave each button connected exactly once. A lost connection
// fails the index checks, a doubled one adds extra entries to the record.
TEST_F(PaginationTest, EveryButtonWorksAfterADisableAndEnable)
{
    Press(Dot(0));
    Engine::GameObject& book = Book().gameObject();
    book.SetActive(false);
    book.SetActive(true);
    TapDriver::Wait(1);

    Press(*Book().nextButton);
    EXPECT_EQ(Book().CurrentPageIndex(), 1) << "next";
    Press(*Book().prevButton);
    EXPECT_EQ(Book().CurrentPageIndex(), 0) << "previous";
    Press(Dot(2));
    EXPECT_EQ(Book().CurrentPageIndex(), 2) << "a page button";
    EXPECT_EQ(m_Shown, (std::vector<int>{0, 1, 0, 2})) << "each press once";
}

// If the sliding state survived the disable, the book would go on ignoring input, so the last
// press proves that it accepts a page again.
TEST_F(PaginationTest, ADisableWhileAPageSlidesInEndsTheSlide)
{
    Press(Dot(0));
    TapOn(Dot(1));
    ASSERT_TRUE(Book().IsSliding());
    Engine::GameObject& book = Book().gameObject();
    book.SetActive(false);
    book.SetActive(true);
    TapDriver::Wait(1);
    EXPECT_FALSE(Book().IsSliding()) << "the interrupted show never completes";

    Press(Dot(2));
    EXPECT_EQ(Book().CurrentPageIndex(), 2);
    // Page 1, cut off in the middle of its slide, must not stay visible beside page 2.
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
}

} // namespace
