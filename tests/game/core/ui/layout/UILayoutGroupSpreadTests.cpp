/*
 * Builds a row or column of fixed 50 × 50 children, runs one layout step, and checks where each
 * child lands along the group's own axis. A table of cases drives one test body. The body
 * configures either orientation through the common base class, adds the children in sibling order
 * and compares their anchored positions with the expected list. It also checks that the spread
 * moves children without resizing them.
 */
#include "support/CaseName.h"
#include "support/LayoutTest.h"

#include "core/ui/Layout/Group/UILayoutGroupHorizontal.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"

#include <engine/ui/LayoutRebuilder.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Engine::UI::RectOffset;
using Engine::UI::RectTransform;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupHorizontal;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupHorizontalOrVertical;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;

constexpr float kEps = 1e-3f;
// Also explains the packed expectations: a child starting at 0 has its middle pivot at 50 × 0.5 =
// 25.
constexpr float kChildSize = 50;

// Children of 50 × 50 (sizes not controlled by the group) spread along the group's own axis.
struct SpreadCase
{
    const char* Name;
    bool vertical;
    int children;
    // Only the size along the axis varies; the test fixes the cross size at 300.
    float length = 300; // the group's size along its axis
    // Given as left, right, top, bottom: {20, 40, 0, 0} starts a row at 20, {0, 0, 10, 30} starts
    // a column at 10.
    RectOffset padding{};
    // Added to the step after the span is divided, so it pushes the last child further out: three
    // across 300 with spacing 10 end at 320, not 300.
    float spacing;
    // The slots stay the same and are handed out backwards: 0, 160, 320 becomes 320, 160, 0.
    bool reverse;
    bool forceExpand = true;     // on the group's own axis
    // Needs one entry per child. Column values are negative because y runs down from the top.
    std::vector<float> expected; // anchored x (row) or y (column) of each child, in sibling order
};

using TestSupport::PrintTo;

class EvenSpreadTest : public LayoutTest, public ::testing::WithParamInterface<SpreadCase>
{
};

TEST_P(EvenSpreadTest, PlacesEachChildInItsSlot)
{
    const SpreadCase& c = GetParam();
    const int axis = c.vertical ? 1 : 0;
    auto& rect =
        MakeRect("Group", c.vertical ? Engine::Vector2{300, c.length} : Engine::Vector2{c.length, 300});
    // The base pointer lets both orientations share the setters below.
    UILayoutGroupHorizontalOrVertical* group = nullptr;
    if (c.vertical)
        group = rect.gameObject().AddComponent<UILayoutGroupVertical>();
    else
        group = rect.gameObject().AddComponent<UILayoutGroupHorizontal>();
    // The even spread takes this flag together with force-expand on the axis; the ForceExpandOff
    // cases keep it on and still expect packing.
    group->m_FitItems = true;
    group->SetPadding(c.padding);
    group->SetSpacing(c.spacing);
    group->SetReverseArrangement(c.reverse);
    // With size control off on both axes the children keep their 50 × 50, which the size check at
    // the end relies on.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    // Only the flag of the group's own axis is set; the one across keeps its default.
    if (c.vertical)
        group->SetChildForceExpandHeight(c.forceExpand);
    else
        group->SetChildForceExpandWidth(c.forceExpand);
    std::vector<RectTransform*> children;
    // Creation order is sibling order, so index i here matches expected[i].
    for (int i = 0; i < c.children; ++i)
        children.push_back(
            &MakeRect("Child" + std::to_string(i), {kChildSize, kChildSize}, &rect.gameObject()));
    Step();

    // Stops the test on a mismatch, since the loop indexes the expected list by child.
    ASSERT_EQ(children.size(), c.expected.size());
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const Engine::Vector2 position = children[i]->anchoredPosition();
        EXPECT_NEAR(axis == 0 ? position.x : position.y, c.expected[i], kEps) << "child " << i;
        // A lone child leaves 1 − 1 = 0 gaps, and dividing by that would give no finite step.
        // Testing both coordinates also covers the cross axis, which the comparison above leaves
        // out.
        EXPECT_FALSE(std::isnan(position.x) || std::isnan(position.y)) << "child " << i;
        const Engine::Vector2 size = children[i]->sizeDelta();
        EXPECT_FLOAT_EQ(axis == 0 ? size.x : size.y, kChildSize) << "the spread never sizes, child " << i;
    }
}

// Spread positions are the slot starts themselves, without half the child's size: the first child
// of a row sits at 0, while the packed cases begin at 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvenSpreadTest,
    ::testing::Values(
        // Step 300 / 2 + 10 = 160.
        SpreadCase{.Name = "ThreeAcross300",
                   .vertical = false,
                   .children = 3,
                   .spacing = 10,
                   .reverse = false,
                   .expected = {0, 160, 320}},
        SpreadCase{.Name = "ThreeAcross300Reversed",
                   .vertical = false,
                   .children = 3,
                   .spacing = 10,
                   .reverse = true,
                   .expected = {320, 160, 0}},
        // Step (300 − 20 − 40) / 2 = 120 from the left padding 20.
        SpreadCase{.Name = "PaddingShrinksTheSpan",
                   .vertical = false,
                   .children = 3,
                   .padding = {20, 40, 0, 0},
                   .spacing = 0,
                   .reverse = false,
                   .expected = {20, 140, 260}},
        // Step (400 − 10 − 30) / 3 + 5 = 125 down from the top padding 10.
        SpreadCase{.Name = "FourDown400",
                   .vertical = true,
                   .children = 4,
                   .length = 400,
                   .padding = {0, 0, 10, 30},
                   .spacing = 5,
                   .reverse = false,
                   .expected = {-10, -135, -260, -385}},
        SpreadCase{.Name = "FourDown400Reversed",
                   .vertical = true,
                   .children = 4,
                   .length = 400,
                   .padding = {0, 0, 10, 30},
                   .spacing = 5,
                   .reverse = true,
                   .expected = {-385, -260, -135, -10}},
        // One child: no gap to divide, it stays at the padding start.
        SpreadCase{.Name = "OneChildAtThePaddingStart",
                   .vertical = false,
                   .children = 1,
                   .padding = {20, 40, 0, 0},
                   .spacing = 10,
                   .reverse = false,
                   .expected = {20}},
        SpreadCase{.Name = "OneChildAtThePaddingStartVertical",
                   .vertical = true,
                   .children = 1,
                   .padding = {0, 0, 10, 30},
                   .spacing = 10,
                   .reverse = false,
                   .expected = {-10}},
        SpreadCase{.Name = "OneChildReversed",
                   .vertical = false,
                   .children = 1,
                   .padding = {20, 40, 0, 0},
                   .spacing = 10,
                   .reverse = true,
                   .expected = {20}},
        // Without force-expand the children are packed: 50 each with spacing 10 from 0, pivot at the middle.
        SpreadCase{.Name = "ForceExpandOffPacksInstead",
                   .vertical = false,
                   .children = 3,
                   .spacing = 10,
                   .reverse = false,
                   .forceExpand = false,
                   .expected = {25, 85, 145}},
        SpreadCase{.Name = "ForceExpandOffPacksInsteadVertical",
                   .vertical = true,
                   .children = 3,
                   .spacing = 10,
                   .reverse = false,
                   .forceExpand = false,
                   .expected = {-25, -85, -145}}),
    TestSupport::CaseName());

} // namespace
