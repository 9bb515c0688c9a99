// A headless picture of the staged slider and the pagination as the game's builder makes them, written to
// the build tree's screenshots folder (with the SDL backend only).
#if defined(HOTEL_SCREENSHOT_DIR)

#include "game/core/ui/WidgetTestScene.h"
#include "support/Screenshot.h"

#include "core/ui/Pagination/UIPagination.h"
#include "core/ui/Slider/Staged/UISliderStaged.h"
#include "game/kit/CompositeWidgets.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace Kit = QF::Game::Kit;
using QF::UI::Core::Components::Pagination::UIPagination;
using QF::UI::Core::Components::Slider::Staged::UISliderStaged;

class CompositeWidgetsPictureTest : public WidgetTestScene
{
protected:
    void SetUp() override
    {
        WidgetTestScene::SetUp();
        TestScreenshot::UseRealFonts();
        BuildWidgets(
            [](Node _canvas)
            {
                Kit::StagedSlider(_canvas.Child("Stages").At({0.5f, 1}, {900, 120}, {0, -200}), 5);
                Kit::Pagination(_canvas.Child("Book").At({0.5f, 0.5f}, {900, 1100}, {0, -150}),
                                {"Rooms", "Staff", "Guests"});
            });
    }
    void TearDown() override
    {
        TestScreenshot::UseDefaultFonts();
        WidgetTestScene::TearDown();
    }
};

TEST_F(CompositeWidgetsPictureTest, AStagedSliderAtStageEightAndTheSecondOfThreePages)
{
    auto& slider = *TapDriver::FindObject("Stages")->GetComponent<UISliderStaged>();
    auto& book = *TapDriver::FindObject("Book")->GetComponent<UIPagination>();
    // Stage index 7 of five marks: page 2 (stages 6 to 10 by label), the third mark current.
    slider.Setup(7, 20);
    book.GoToPage(1);
    TapDriver::WaitSeconds(slider.AdjustDuration + 0.2);
    ASSERT_FALSE(slider.IsSliderAdjusting());
    ASSERT_EQ(book.CurrentPageIndex(), 1);
    ASSERT_FALSE(book.IsSliding());

    std::string error;
    const auto pixels = TestScreenshot::Write("widgets-staged-slider-and-pagination.png", error);
    ASSERT_TRUE(pixels) << error;
}

} // namespace

#endif
