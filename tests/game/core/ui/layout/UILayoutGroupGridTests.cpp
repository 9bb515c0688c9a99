/*
 * Checks the grid layout group in two ways: where it puts its children and which sizes it reports
 * to the layout system. Both parameterised suites build their grid through MakeGrid, with cells of
 * 100 and spacing of 10, so neighbouring cells start 110 apart. Placement tests run a Step and
 * compare each child's position with an expected column and row; size tests force a rebuild and
 * read the reported values. Two single tests cover a constraint count below one and cells without
 * size.
 */
#include "support/CaseName.h"
#include "support/LayoutTest.h"

#include "core/ui/Layout/Group/UILayoutGroupGrid.h"

#include <engine/ui/LayoutRebuilder.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Engine::Vector2;
using Engine::UI::RectOffset;
using Engine::UI::RectTransform;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupGrid;
using Axis = UILayoutGroupGrid::Axis;
using Constraint = UILayoutGroupGrid::Constraint;
using Corner = UILayoutGroupGrid::Corner;

// Tolerance for positions, in layout units, to absorb float rounding.
constexpr float kEps = 1e-3f;

// Cells 100 × 100 with spacing 10 × 10.
class GridTest : public LayoutTest
{
protected:
    // Creates the grid and its children but runs no layout, so callers can still change settings
    // before they Step or force a rebuild. Padding is given as left, right, top, bottom.
    UILayoutGroupGrid& MakeGrid(Vector2 _size, RectOffset _padding, Constraint _constraint, int _count,
                                int _children)
    {
        auto& rect = MakeRect("Grid", _size);
        auto* grid = rect.gameObject().AddComponent<UILayoutGroupGrid>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 10});
        grid->SetPadding(_padding);
        grid->SetConstraint(_constraint);
        grid->SetConstraintCount(_count);
        for (int i = 0; i < _children; ++i)
            children.push_back(&MakeRect("Cell" + std::to_string(i), {30, 40}, &rect.gameObject()));
        return *grid;
    }

    // In sibling order, which is the order the grid fills its cells. MakeGrid only appends, so
    // call it once per test or the indices no longer match.
    std::vector<RectTransform*> children;
};

// ---- Placement -------------------------------------------------------------------------------------------

struct CellsCase
{
    const char* Name;
    Constraint constraint;
    // Number of columns or rows, depending on the constraint. Flexible ignores it: that case
    // passes 2 and still gets three columns.
    int count;
    // Horizontal fills a row before moving to the next, Vertical fills a column first.
    Axis startAxis = Axis::Horizontal;
    // Where child 0 goes. The other corners mirror the columns, the rows or both within the used
    // cells, not within the whole rect.
    Corner corner = Corner::UpperLeft;
    // Decides the number of columns only for Flexible; the fixed cases have room to spare at 600 ×
    // 600.
    Vector2 size;
    // Its length also sets how many children the test creates.
    std::vector<std::pair<int, int>> cells; // column, row of each child in sibling order
};

using TestSupport::PrintTo;

class GridPlacementTest : public GridTest, public ::testing::WithParamInterface<CellsCase>
{
};

// Turns each expected column and row into an anchored position and compares it with the child
// after one layout pass.
TEST_P(GridPlacementTest, PutsEachChildInItsCell)
{
    const CellsCase& c = GetParam();
    // Padding left 5, top 7 and upper-left alignment: cell (column, row) has its top-left corner at
    // (5 + 110 × column, 7 + 110 × row) from the grid's top-left corner; the centred pivot adds 50.
    UILayoutGroupGrid& grid =
        MakeGrid(c.size, {5, 0, 7, 0}, c.constraint, c.count, static_cast<int>(c.cells.size()));
    // Axis and corner are set before the Step, so a single pass lays out the final configuration.
    grid.SetStartAxis(c.startAxis);
    grid.SetStartCorner(c.corner);
    Step();

    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const auto [column, row] = c.cells[i];
        const RectTransform& child = *children[i];
        // The grid pins its children to its top-left corner, so x grows to the right and y is
        // negative going down.
        EXPECT_EQ(child.anchorMin(), Vector2(0, 1)) << "child " << i;
        EXPECT_EQ(child.anchorMax(), Vector2(0, 1)) << "child " << i;
        // The children are created at 30 × 40, so this size can come only from the grid.
        EXPECT_EQ(child.sizeDelta(), Vector2(100, 100)) << "child " << i;
        // Column 2 gives 5 + 220 + 50 = 275.
        EXPECT_NEAR(child.anchoredPosition().x, 5 + 110.0f * static_cast<float>(column) + 50, kEps)
            << "column of child " << i;
        // Row 1 gives -(7 + 110) - 50 = -167.
        EXPECT_NEAR(child.anchoredPosition().y, -(7 + 110.0f * static_cast<float>(row)) - 50, kEps)
            << "row of child " << i;
    }
}

// FixedRowCount4With5 shows the least obvious rule. Plain rows of two would hold five children in
// three rows, but four are asked for, so after the first row the children go one per row and the
// fourth row is used. FixedColumnCount4With5ColumnsFirst is the same with the axes swapped. In the
// mirrored 3 × 2 case, child 3 would sit at (0, 1) and lands at (2, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPlacementTest,
    ::testing::Values(
        // 4 rows, 2 columns; R = 1 + 1 / 1 + 1 = 3: children 2, 3, 4 go down column 0.
        CellsCase{.Name = "FixedRowCount4With5",
                  .constraint = Constraint::FixedRowCount,
                  .count = 4,
                  .size = {600, 600},
                  .cells = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {0, 3}}},
        // 3 rows, 3 columns; d = 3 − 3 = 0, no last-line rule.
        CellsCase{.Name = "FixedRowCount3With7",
                  .constraint = Constraint::FixedRowCount,
                  .count = 3,
                  .size = {600, 600},
                  .cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        CellsCase{.Name = "FixedColumnCount3With7",
                  .constraint = Constraint::FixedColumnCount,
                  .count = 3,
                  .size = {600, 600},
                  .cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        // Fewer children than rows: one column of 3.
        CellsCase{.Name = "FixedRowCount4With3",
                  .constraint = Constraint::FixedRowCount,
                  .count = 4,
                  .size = {600, 600},
                  .cells = {{0, 0}, {0, 1}, {0, 2}}},
        // Columns first, 4 columns, 2 per column; R = 3: children 2, 3, 4 go along row 0.
        CellsCase{.Name = "FixedColumnCount4With5ColumnsFirst",
                  .constraint = Constraint::FixedColumnCount,
                  .count = 4,
                  .startAxis = Axis::Vertical,
                  .size = {600, 600},
                  .cells = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}}},
        // 3 columns, 2 rows, both mirrored: column 2 − c, row 1 − r.
        CellsCase{.Name = "FixedColumnCount3With4FromLowerRight",
                  .constraint = Constraint::FixedColumnCount,
                  .count = 3,
                  .corner = Corner::LowerRight,
                  .size = {600, 600},
                  .cells = {{2, 1}, {1, 1}, {0, 1}, {2, 0}}},
        // 2 rows, 3 columns, mirrored left to right.
        CellsCase{.Name = "FixedRowCount2With5FromUpperRight",
                  .constraint = Constraint::FixedRowCount,
                  .count = 2,
                  .corner = Corner::UpperRight,
                  .size = {600, 600},
                  .cells = {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        // floor((350 − 5 + 10 + 0.001) / 110) = 3 columns fit.
        CellsCase{.Name = "FlexibleFillsRowsOfThree",
                  .constraint = Constraint::Flexible,
                  .count = 2,
                  .size = {350, 400},
                  .cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}}),
    TestSupport::CaseName());

// ---- Reported sizes --------------------------------------------------------------------------------------

struct SizesCase
{
    const char* Name;
    Constraint constraint;
    int count;
    int children;
    // Minimum and preferred width are kept apart because they differ for Flexible. One height
    // serves both, since the grid reports the same value for each.
    float minWidth, preferredWidth, height;
};

class GridSizesTest : public GridTest, public ::testing::WithParamInterface<SizesCase>
{
};

// Forces a rebuild of this one grid instead of stepping the scene, then reads the sizes it
// calculated. The flexible sizes must be -1 in each case.
TEST_P(GridSizesTest, ReportsSizesFromItsLines)
{
    const SizesCase& c = GetParam();
    // Padding 5 + 15 across and 7 + 13 down: a size of k cells is 20 + 110 × k − 10. The grid is 350 wide.
    UILayoutGroupGrid& grid = MakeGrid({350, 400}, {5, 15, 7, 13}, c.constraint, c.count, c.children);
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(grid.rectTransform());

    EXPECT_FLOAT_EQ(grid.minWidth(), c.minWidth);
    EXPECT_FLOAT_EQ(grid.preferredWidth(), c.preferredWidth);
    EXPECT_FLOAT_EQ(grid.flexibleWidth(), -1);
    EXPECT_FLOAT_EQ(grid.minHeight(), c.height);
    EXPECT_FLOAT_EQ(grid.preferredHeight(), c.height);
    EXPECT_FLOAT_EQ(grid.flexibleHeight(), -1);
}

// With k cells along an axis the size is 120 for 1, 230 for 2, 340 for 3 and 450 for 4. Flexible5
// prefers three columns, yet its height follows from how many fit into the actual width of 350.
// FlexibleEmpty still asks for one column as its minimum, so its minimum of 120 exceeds its
// preferred 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridSizesTest,
    ::testing::Values(
        // Min 1 column, preferred ceil(√5) = 3; floor((350 − 20 + 10 + 0.001) / 110) = 3 fit, so 2 rows.
        SizesCase{.Name = "Flexible5",
                  .constraint = Constraint::Flexible,
                  .count = 2,
                  .children = 5,
                  .minWidth = 120,
                  .preferredWidth = 340,
                  .height = 230},
        // Preferred ceil(√0) = 0 columns: 20 − 10; no rows either.
        SizesCase{.Name = "FlexibleEmpty",
                  .constraint = Constraint::Flexible,
                  .count = 2,
                  .children = 0,
                  .minWidth = 120,
                  .preferredWidth = 10,
                  .height = 10},
        // ceil(7 / 3 − 0.001) = 3 rows.
        SizesCase{.Name = "FixedColumnCount3With7",
                  .constraint = Constraint::FixedColumnCount,
                  .count = 3,
                  .children = 7,
                  .minWidth = 340,
                  .preferredWidth = 340,
                  .height = 340},
        // ceil(5 / 4 − 0.001) = 2 columns, 4 rows.
        SizesCase{.Name = "FixedRowCount4With5",
                  .constraint = Constraint::FixedRowCount,
                  .count = 4,
                  .children = 5,
                  .minWidth = 230,
                  .preferredWidth = 230,
                  .height = 450},
        // ceil(6 / 3 − 0.001) = 2 columns: the tolerance keeps an exact division from rounding up.
        SizesCase{.Name = "FixedRowCount3With6",
                  .constraint = Constraint::FixedRowCount,
                  .count = 3,
                  .children = 6,
                  .minWidth = 230,
                  .preferredWidth = 230,
                  .height = 340}),
    TestSupport::CaseName());

// The setter raises the count to at least 1, which keeps it usable as a divisor. Zero arrives
// through MakeGrid and -4 directly; the final 3 shows that valid values pass unchanged.
TEST_F(GridTest, ConstraintCountBelowOneIsStoredAsOne)
{
    UILayoutGroupGrid& grid = MakeGrid({300, 300}, {}, Constraint::FixedColumnCount, 0, 0);
    EXPECT_EQ(grid.constraintCount(), 1);
    grid.SetConstraintCount(-4);
    EXPECT_EQ(grid.constraintCount(), 1);
    grid.SetConstraintCount(3);
    EXPECT_EQ(grid.constraintCount(), 3);
}

TEST_F(GridTest, CellsWithoutSizeStillPlaceEveryChild)
{
    // A flexible grid whose cells take no room fits "any number" across: all children on one line at the
    // padding start, with no division by zero.
    UILayoutGroupGrid& grid = MakeGrid({300, 300}, {4, 0, 6, 0}, Constraint::Flexible, 2, 3);
    // Replaces the 100 and 10 set by MakeGrid. Cell plus spacing is now 0, the value the column
    // count would otherwise be divided by.
    grid.SetCellSize({0, 0});
    grid.SetSpacing({0, 0});
    Step();
    // With a step of 0 and half a cell of 0, every index gives the same place: 4 from the left
    // padding and -6 from the top.
    for (const RectTransform* child : children)
    {
        EXPECT_NEAR(child->anchoredPosition().x, 4, kEps);
        EXPECT_NEAR(child->anchoredPosition().y, -6, kEps);
    }
}

} // namespace
