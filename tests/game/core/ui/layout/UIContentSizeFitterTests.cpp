/*
 * Checks that a content size fitter resizes its own rect to the minimum or preferred size reported
 * by a vertical layout group on the same object. The base fixture builds a column whose minimum,
 * preferred and edited sizes all differ, so the resulting size shows which mode was applied on
 * each axis. Changing a fit mode only marks the layout; the new size appears after the next Step,
 * and the tests read it only then.
 */
#include "support/CaseName.h"
#include "support/LayoutTest.h"

#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Layout/UIContentSizeFitter.h"

#include <engine/ui/LayoutElement.h>
#include <engine/ui/LayoutRebuilder.h>

#include <ostream>
#include <string>

namespace
{

using Engine::Vector2;
using Engine::UI::LayoutElement;
using Engine::UI::LayoutRebuilder;
using QF::Core::UI::Components::Layout::UIContentSizeFitter;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;
using FitMode = UIContentSizeFitter::FitMode;

struct FitCase
{
    const char* Name;
    FitMode horizontal;
    FitMode vertical;
    // Size after the next layout pass. An axis left Unconstrained keeps the edited 300.
    Vector2 expectedSize;
};

using TestSupport::PrintTo;

// A column edited to 300 × 300 with two children of min 50 × 20 and preferred 120 × 40, spacing 10: its
// group reports min 50 / preferred 120 across and min 50 / preferred 90 down.
class ContentSizeFitterTest : public LayoutTest
{
protected:
    // Builds the column, then runs one Step, so each test starts with the layout settled and
    // nothing pending. The base SetUp comes first, as MakeRect relies on the fixture it prepares.
    void SetUp() override
    {
        LayoutTest::SetUp();
        auto& content = MakeRect("Content", {300, 300});
        group = content.gameObject().AddComponent<UILayoutGroupVertical>();
        // Counts once between the two children: 20 + 10 + 20 = 50 minimum and 40 + 10 + 40 = 90
        // preferred height. Widths are not summed, the widest child decides.
        group->SetSpacing(10);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        for (const char* name : {"First", "Second"})
        {
            auto* element =
                MakeRect(name, {10, 10}, &content.gameObject()).gameObject().AddComponent<LayoutElement>();
            // These values, not the children's 10 × 10 rects, are what the group reports.
            element->SetMinWidth(50);
            element->SetPreferredWidth(120);
            element->SetMinHeight(20);
            element->SetPreferredHeight(40);
        }
        fitter = content.gameObject().AddComponent<UIContentSizeFitter>();
        Step();
    }

    // Both pointers are set by SetUp and refer to components on the same "Content" object.
    UILayoutGroupVertical* group = nullptr;
    UIContentSizeFitter* fitter = nullptr;
};

class ContentSizeFitModeTest : public ContentSizeFitterTest, public ::testing::WithParamInterface<FitCase>
{
};

TEST_P(ContentSizeFitModeTest, FitsOnlyTheAxesItIsSetTo)
{
    const FitCase& c = GetParam();
    // Proves that the fitter starts without effect, so a later change of size can come only from
    // the modes set below.
    ASSERT_EQ(fitter->rectTransform().rect().size(), Vector2(300, 300))
        << "unconstrained leaves the edited size";
    fitter->SetHorizontalFit(c.horizontal);
    fitter->SetVerticalFit(c.vertical);
    // The setters leave the rect as it is; this pass applies the new modes.
    Step();

    EXPECT_EQ(fitter->rectTransform().rect().size(), c.expectedSize);
    EXPECT_EQ(fitter->rectTransform().anchorMin(), Vector2(0.5f, 0.5f)) << "the anchors are kept";
    EXPECT_EQ(fitter->rectTransform().anchorMax(), Vector2(0.5f, 0.5f));
}

// The single-axis cases show that fitting one axis leaves the other at 300.
// PreferredWidthMinHeight gives each axis its own mode: 120 across and 50 down.
INSTANTIATE_TEST_SUITE_P(Cases, ContentSizeFitModeTest,
                         ::testing::Values(FitCase{.Name = "PreferredWidthOnly",
                                                   .horizontal = FitMode::PreferredSize,
                                                   .vertical = FitMode::Unconstrained,
                                                   .expectedSize = {120, 300}},
                                           FitCase{.Name = "PreferredHeightOnly",
                                                   .horizontal = FitMode::Unconstrained,
                                                   .vertical = FitMode::PreferredSize,
                                                   .expectedSize = {300, 90}},
                                           FitCase{.Name = "MinWidthOnly",
                                                   .horizontal = FitMode::MinSize,
                                                   .vertical = FitMode::Unconstrained,
                                                   .expectedSize = {50, 300}},
                                           FitCase{.Name = "PreferredWidthMinHeight",
                                                   .horizontal = FitMode::PreferredSize,
                                                   .vertical = FitMode::MinSize,
                                                   .expectedSize = {120, 50}},
                                           FitCase{.Name = "Unconstrained",
                                                   .horizontal = FitMode::Unconstrained,
                                                   .vertical = FitMode::Unconstrained,
                                                   .expectedSize = {300, 300}}),
                         TestSupport::CaseName());

// Relies on the Step in SetUp having emptied the rebuild queue. Setting the mode already in force
// must add nothing to it, while a real change adds one entry.
TEST_F(ContentSizeFitterTest, OnlyAChangedFitModeMarksTheLayout)
{
    fitter->SetHorizontalFit(FitMode::Unconstrained);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
}

} // namespace
