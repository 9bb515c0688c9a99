/*
 * Drives a staged slider built with five cached marks through Setup, StartAdjusting and waiting,
 * and checks which stage each mark stands for, its label and its look. The fixture builds the
 * widget once per test; its static helpers find the slider by name and read the marks in the order
 * of Stages, so position i in each result is the same mark. Indices and labels are checked right
 * after the call that pages the marks, while the value and the final looks need a wait of
 * AdjustDuration first.
 */
#include "game/core/ui/WidgetTestScene.h"

#include "core/ui/Slider/Staged/UISliderStaged.h"
#include "core/ui/Slider/Staged/UISliderStagedMark.h"
#include "core/ui/Slider/Staged/UISliderStagedMarkState.h"
#include "game/kit/CompositeWidgets.h"
#include "support/CaseName.h"

#include <engine/ui/Text.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::UI::Core::Components::Slider::Staged::UISliderStaged;
using QF::UI::Core::Components::Slider::Staged::UISliderStagedMark;
using eState = UISliderStagedMark::eState;

constexpr int kMarks = 5;
// Larger than the highest index the paging tests expect, 14, so each page they check is a full
// one.
constexpr int kRun = 20;

// A staged slider of five cached marks built with the game's builder.
class StagedSliderTest : public WidgetTestScene
{
protected:
    void SetUp() override
    {
        WidgetTestScene::SetUp();
        BuildWidgets(
            [](Node _canvas) {
                // Slider() finds the widget by this name, so the two strings have to change
                // together.
                QF::Game::Kit::StagedSlider(_canvas.Child("Stages").Centered({900, 100}), kMarks);
            });
    }

    static UISliderStaged& Slider()
    {
        return *TapDriver::FindObject("Stages")->GetComponent<UISliderStaged>();
    }
    static UISliderStagedMark& Mark(int _index) { return *Slider().Stages[static_cast<std::size_t>(_index)]; }

    static std::vector<int> Indices()
    {
        std::vector<int> indices;
        for (const auto& mark : Slider().Stages)
            indices.push_back(mark->StageIndex());
        return indices;
    }
    // Reads the text of the next look whichever look is showing: in the "CNNNN" case the first
    // label comes from a look that is not visible.
    static std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (const auto& mark : Slider().Stages)
            labels.push_back(mark->NextState->TextStage->text());
        return labels;
    }
    // The look each mark shows, checked against the three looks' visibility.
    static std::string Looks()
    {
        std::string looks;
        for (const auto& mark : Slider().Stages)
        {
            const char shown = mark->CurrentState->IsVisible() ? 'C'
                               : mark->PastState->IsVisible()  ? 'P'
                               : mark->NextState->IsVisible()  ? 'N'
                                                               : '-';
            const int visible = int{mark->CurrentState->IsVisible()} + int{mark->PastState->IsVisible()} +
                                int{mark->NextState->IsVisible()};
            // A letter counts only when exactly one look is visible. A mark showing both current
            // and past would pick 'C' above but is recorded as '?', which matches no expected
            // string.
            looks += visible == 1 ? shown : '?';
        }
        return looks;
    }
};

// One run of Setup(7, kRun): deletePastStages is the input, the fields after it are what the
// slider must show.
struct SetupCase
{
    const char* name;
    bool deletePastStages;
    std::vector<int> indices;
    std::vector<std::string> labels;
    std::string looks; // C current, N next, P past, per mark
    float valueAtHalf; // after 0.5 s
    float valueAtEnd;  // after AdjustDuration
    std::string looksAtEnd;
};

using TestSupport::PrintTo;

// The fixture is already a gtest Test, so only the parameter interface is mixed in; TestWithParam
// would add a second Test base.
class StagedSliderSetup : public StagedSliderTest, public ::testing::WithParamInterface<SetupCase>
{
};

TEST_P(StagedSliderSetup, PagesTheCachedMarksAndMovesToTheStage)
{
    const SetupCase& c = GetParam();
    UISliderStaged& slider = Slider();
    // Has to be set before Setup, which picks the first mark's stage by it: 5 when false, 7 when
    // true.
    slider.DeletePastStages = c.deletePastStages;
    slider.Setup(7, kRun);

    EXPECT_EQ(Indices(), c.indices);
    EXPECT_EQ(Labels(), c.labels);
    EXPECT_EQ(Looks(), c.looks);
    // Positions count from 0, so five marks give a range of 0 to 4.
    EXPECT_FLOAT_EQ(slider.maxValue(), kMarks - 1);
    // With past stages kept, the slider still has to travel from 0 to position 2; with them
    // deleted, stage 7 is already at position 0 and nothing moves.
    EXPECT_EQ(slider.IsSliderAdjusting(), !c.deletePastStages);

    // Thirty frames are half a second: two positions in one second put the value at 1. The
    // tolerance allows for rounding over the frames.
    TapDriver::Wait(30);
    EXPECT_NEAR(slider.value(), c.valueAtHalf, 1e-3f);
    // A whole duration on top of the half second, so the movement is over by the checks below.
    TapDriver::WaitSeconds(slider.AdjustDuration);
    EXPECT_FLOAT_EQ(slider.value(), c.valueAtEnd);
    EXPECT_FALSE(slider.IsSliderAdjusting());
    EXPECT_EQ(Looks(), c.looksAtEnd);
}

// Stage 7 of five marks: page 1 (stages 5..9) at position 2, reached linearly over 1 s; with past stages
// deleted the marks start at stage 7 and the slider stays at 0. Passing marks turn to their past look.
INSTANTIATE_TEST_SUITE_P(StagedSlider, StagedSliderSetup,
                         ::testing::Values(SetupCase{.name = "Paged",
                                                     .deletePastStages = false,
                                                     .indices = {5, 6, 7, 8, 9},
                                                     .labels = {"6", "7", "8", "9", "10"},
                                                     .looks = "NNNNN",
                                                     .valueAtHalf = 1.0f,
                                                     .valueAtEnd = 2.0f,
                                                     .looksAtEnd = "PPCNN"},
                                           SetupCase{.name = "PastStagesDeleted",
                                                     .deletePastStages = true,
                                                     .indices = {7, 8, 9, 10, 11},
                                                     .labels = {"8", "9", "10", "11", "12"},
                                                     .looks = "CNNNN",
                                                     .valueAtHalf = 0.0f,
                                                     .valueAtEnd = 0.0f,
                                                     .looksAtEnd = "CNNNN"}),
                         TestSupport::CaseName());

TEST_F(StagedSliderTest, MarksFollowTheValueUpAndDown)
{
    UISliderStaged& slider = Slider();
    slider.Setup(7, kRun);
    TapDriver::WaitSeconds(slider.AdjustDuration + 0.1);
    ASSERT_EQ(Looks(), "PPCNN");
    // A position on the page, not a stage index: stage 7 is 2 because the page starts at 5.
    ASSERT_EQ(slider.LastActiveStage(), 2);

    // Up by two: each mark passed turns to its past look, the one reached to current.
    slider.StartAdjusting(9);
    TapDriver::WaitSeconds(slider.AdjustDuration + 0.1);
    EXPECT_EQ(Indices(), (std::vector<int>{5, 6, 7, 8, 9})) << "still on the page";
    // Stage 9 on a page starting at 5 is position 4, the last mark.
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
    EXPECT_EQ(Looks(), "PPPPC");

    // Down: the mark left turns back to next; the one reached keeps its look.
    slider.StartAdjusting(6);
    TapDriver::WaitSeconds(slider.AdjustDuration + 0.1);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(slider.LastActiveStage(), 1);
    // From "PPPPC", marks 4, 3 and 2 turn back to next while mark 1, already past, stays so. That
    // is why no mark shows the current look here.
    EXPECT_EQ(Looks(), "PPNNN");
}

TEST_F(StagedSliderTest, AStageBeyondTheMarksPagesThemAgain)
{
    UISliderStaged& slider = Slider();
    slider.Setup(7, kRun);
    TapDriver::WaitSeconds(slider.AdjustDuration + 0.1);
    slider.StartAdjusting(12);
    // Read without a wait, so StartAdjusting itself must page the marks: 12 / 5 is page 2, which
    // starts at 10.
    EXPECT_EQ(Indices(), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"11", "12", "13", "14", "15"}));
    TapDriver::WaitSeconds(slider.AdjustDuration + 0.1);
    // Stage 7 also stood at position 2, so the value alone cannot tell the two pages apart; the
    // indices above do.
    EXPECT_FLOAT_EQ(slider.value(), 2.0f) << "12 mod 5";
}

TEST_F(StagedSliderTest, WithoutCachedStagesTheMarksAreMadeFromTheTemplate)
{
    UISliderStaged& slider = Slider();
    // The builder's first mark serves as the template, kept out of the container.
    UISliderStagedMark& original = *TapDriver::FindObject("Mark1")->GetComponent<UISliderStagedMark>();
    original.gameObject().SetActive(false);
    // Must happen before Setup, which clears the cached marks out of the container; left inside,
    // the template would go with them.
    original.gameObject().SetParent(&slider.gameObject());
    slider.StagedMarkTemplate = &original;
    slider.UseCachedStages = false;
    // Without cached marks the second argument decides how many are made: 3 marks, hence a maximum
    // value of 2.
    slider.Setup(0, 3);
    ASSERT_EQ(slider.Stages.size(), 3u);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Looks(), "NNN");
    EXPECT_FLOAT_EQ(slider.maxValue(), 2.0f);
    // Counted with no wait after Setup, so the old marks must have left the container by the time
    // it returns; the template, parented to the slider, is not counted.
    EXPECT_EQ(slider.StageMarksContainer->childCount(), 3) << "the cached marks were destroyed";
    for (const auto& mark : slider.Stages)
        EXPECT_EQ(mark->gameObject().parent(), slider.StageMarksContainer.Get());
}

} // namespace
