/*
 * Sizes and places children in a grid of equal cells. The input steps turn the number of collected
 * children into columns and rows and report the room these need. The horizontal placement step
 * then only anchors and sizes the cells, and the vertical one works out columns and rows again and
 * sets both coordinates. The steps must run in that order, because the flexible row count depends
 * on the width the rect has by then, and the final positions depend on both its width and height.
 */
#include "core/ui/Layout/Group/UILayoutGroupGrid.h"

#include "core/ui/Layout/LayoutAxis.h"

#include <engine/ui/RectTransform.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace QF::Core::UI::Components::Layout::Group
{
namespace
{

using Engine::UI::RectTransform;

// Keeps float rounding from losing a cell that fits exactly or adding a line that is not needed.
constexpr float kFitTolerance = 0.001f;

// A rounded value as a 32-bit integer; one that does not fit (infinite, not a number) is the smallest one.
std::int32_t ToInt32(float _rounded)
{
    // The negated test also catches not-a-number, for which every comparison is false. The upper
    // bound is exclusive because the largest 32-bit integer has no exact float, and casting a
    // value outside the range would be undefined.
    if (!(_rounded >= static_cast<float>(INT_MIN) && _rounded < 2147483648.0f))
        return INT_MIN;
    return static_cast<std::int32_t>(_rounded);
}

std::int32_t CeilToInt(float _value)
{
    return ToInt32(std::ceil(_value));
}

std::int32_t FloorToInt(float _value)
{
    return ToInt32(std::floor(_value));
}

// Below the lower bound gives the lower bound, else above the upper bound gives the upper bound.
std::int32_t ClampLowerFirst(std::int32_t _value, std::int32_t _lower, std::int32_t _upper)
{
    // The bounds may cross: with no children the call is (perLine, 1, 0) and gives 0. std::clamp
    // does not allow a lower bound above the upper one.
    if (_value < _lower)
        return _lower;
    return _value > _upper ? _upper : _value;
}

// Lines needed for `_n` cells of `_perLine` each (a count is never below 1, so this is finite).
std::int32_t LinesFor(int _n, std::int32_t _perLine)
{
    // Seven cells at three per line give 2.333 - 0.001, rounded up to 3 lines; six give 1.999, so
    // 2.
    return CeilToInt(static_cast<float>(_n) / static_cast<float>(_perLine) - kFitTolerance);
}

} // namespace

void UILayoutGroupGrid::SetConstraintCount(std::int32_t _value)
{
    // The count is used as a divisor in the input and placement steps, so it must never reach
    // zero.
    SetProperty(m_ConstraintCount, std::max(1, _value));
}

void UILayoutGroupGrid::CalculateLayoutInputHorizontal()
{
    // Has to run first, since it fills the list counted on the next line.
    UILayoutGroup::CalculateLayoutInputHorizontal();
    const auto n = static_cast<int>(m_RectChildren.size());
    std::int32_t minColumns = 1;
    std::int32_t preferredColumns = 1;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = m_ConstraintCount;
        break;
    case Constraint::FixedRowCount:
        minColumns = preferredColumns = LinesFor(n, m_ConstraintCount);
        break;
    case Constraint::Flexible:
        minColumns = 1;
        // Prefers a roughly square block: 10 children give a root of 3.16 and so 4 columns, while
        // the minimum stays at one column.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(n)));
        break;
    }
    const float padding = PaddingOnAxis(0);
    const float pitch = m_CellSize.x + m_Spacing.x;
    // The pitch counts a gap after every column, so one spacing is taken off. Padding 20, cells of
    // 100, spacing 10 and 3 columns give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + pitch * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + pitch * static_cast<float>(preferredColumns) - m_Spacing.x, -1, 0);
}

void UILayoutGroupGrid::CalculateLayoutInputVertical()
{
    const auto n = static_cast<int>(m_RectChildren.size());
    std::int32_t rows = 1;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        rows = LinesFor(n, m_ConstraintCount);
        break;
    case Constraint::FixedRowCount:
        rows = m_ConstraintCount;
        break;
    case Constraint::Flexible:
    {
        // Reads the rect's current width, so the horizontal placement must be done before this.
        // Seven children with three fitting cells need 3 rows.
        rows = CeilToInt(static_cast<float>(n) / static_cast<float>(FittingCells(0)));
        break;
    }
    }
    const float height =
        PaddingOnAxis(1) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void UILayoutGroupGrid::SetLayoutHorizontal()
{
    SetCellsAlongAxis(0);
}

void UILayoutGroupGrid::SetLayoutVertical()
{
    SetCellsAlongAxis(1);
}

std::int32_t UILayoutGroupGrid::FittingCells(int _axis) const
{
    const float pitch = Along(m_CellSize, _axis) + Along(m_Spacing, _axis);
    // One spacing is added to the free room because the last cell needs no gap after it: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. A zero pitch divides to a value that
    // ToInt32 turns into the smallest integer, which the lower bound lifts to 1.
    return std::max(
        1, FloorToInt((OwnSize(_axis) - PaddingOnAxis(_axis) + Along(m_Spacing, _axis) + kFitTolerance) /
                      pitch));
}

std::int32_t UILayoutGroupGrid::CellsThatFit(int _axis) const
{
    // A pitch of zero or less puts no limit on the line, and SetCellsAlongAxis then cuts the count
    // down to the number of children.
    return Along(m_CellSize, _axis) + Along(m_Spacing, _axis) <= 0 ? INT_MAX : FittingCells(_axis);
}

void UILayoutGroupGrid::SetCellsAlongAxis(int _axis)
{
    const std::vector<RectTransform*> children = LiveRectChildren();
    if (_axis == 0)
    {
        for (RectTransform* child : children)
        {
            using Engine::UI::eDrivenProperties;
            m_Tracker.Add(this, *child,
                          eDrivenProperties::AnchorMinX | eDrivenProperties::AnchorMinY |
                              eDrivenProperties::AnchorMaxX | eDrivenProperties::AnchorMaxY |
                              eDrivenProperties::AnchoredPositionX | eDrivenProperties::AnchoredPositionY |
                              eDrivenProperties::SizeDeltaX | eDrivenProperties::SizeDeltaY);
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(m_CellSize);
        }
        // No positions yet: they need the column and row counts, which can depend on the height
        // that is settled later.
        return;
    }

    const auto n = static_cast<int>(children.size());
    std::int32_t cols = 1;
    std::int32_t rows = 1;
    switch (m_Constraint)
    {
    case Constraint::FixedColumnCount:
        cols = m_ConstraintCount;
        if (n > cols)
            rows = n / cols + (n % cols > 0 ? 1 : 0);
        break;
    case Constraint::FixedRowCount:
        rows = m_ConstraintCount;
        if (n > rows)
            cols = n / rows + (n % rows > 0 ? 1 : 0);
        break;
    case Constraint::Flexible:
        cols = CellsThatFit(0);
        rows = CellsThatFit(1);
        break;
    }

    // The corner value splits into a right bit and a lower bit: UpperRight (1) gives 1 and 0,
    // LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    // "Along" runs inside a line (a row when rows are filled first), "across" from line to line.
    const bool rowsFirst = m_StartAxis == Axis::Horizontal;
    const Constraint fixedAcross = rowsFirst ? Constraint::FixedRowCount : Constraint::FixedColumnCount;
    const std::int32_t perLine = rowsFirst ? cols : rows;
    const std::int32_t lines = rowsFirst ? rows : cols;
    // The block shrinks to the places really used, so alignment works on the visible cells and not
    // on empty ones. A line with room for 5 but only 3 children counts as 3.
    const std::int32_t actualAlong = ClampLowerFirst(perLine, 1, n);
    const std::int32_t actualAcross =
        m_Constraint == fixedAcross
            ? std::min(lines, n)
            : ClampLowerFirst(lines, 1, CeilToInt(static_cast<float>(n) / static_cast<float>(perLine)));
    const std::int32_t actualCols = rowsFirst ? actualAlong : actualAcross;
    const std::int32_t actualRows = rowsFirst ? actualAcross : actualAlong;

    const float requiredX =
        static_cast<float>(actualCols) * m_CellSize.x + static_cast<float>(actualCols - 1) * m_Spacing.x;
    const float requiredY =
        static_cast<float>(actualRows) * m_CellSize.y + static_cast<float>(actualRows - 1) * m_Spacing.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);

    // perLine is at least 2 whenever d > 0: with one cell per line every child needs a line of its own.
    std::int32_t lastLine = 0;
    if (m_ConstraintCount < n)
    {
        const std::int32_t d =
            m_ConstraintCount - CeilToInt(static_cast<float>(n) / static_cast<float>(perLine));
        // Four children in 3 fixed rows, filled by rows, have 2 per line and use 2 lines, so d = 1
        // and lastLine = 1 + 1 / 1 + 0 = 2. The last two children then start rows 1 and 2, and no
        // row stays empty.
        if (d > 0)
            lastLine = d + d / (perLine - 1) + (n % perLine == 1 ? 1 : 0);
    }

    for (int i = 0; i < n; ++i)
    {
        const int remaining = n - i;
        std::int32_t along = i % perLine;
        std::int32_t across = i / perLine;
        // The last R children of a fixed line count run down the first place of each line instead.
        if (m_Constraint == fixedAcross && remaining <= lastLine)
        {
            along = 0;
            across = m_ConstraintCount - remaining;
        }
        std::int32_t column = rowsFirst ? along : across;
        std::int32_t row = rowsFirst ? across : along;
        // Mirrors after the line logic, so moved children are mirrored too. In 3 columns, column 0
        // becomes 2.
        if (cornerX == 1)
            column = actualCols - 1 - column;
        if (cornerY == 1)
            row = actualRows - 1 - row;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column),
                          m_CellSize.x);
        SetChildAlongAxis(child, 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row),
                          m_CellSize.y);
    }
}

} // namespace QF::Core::UI::Components::Layout::Group
