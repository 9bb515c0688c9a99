#pragma once

#include "core/ui/Layout/Group/UILayoutGroup.h"

#include <cstdint>

namespace QF::Core::UI::Components::Layout::Group
{

// Children in cells of one size, filled line by line from a start corner.
//
// With a fixed row (column) count and more children than that count, the last children of a row-first
// (column-first) fill may be moved down column 0 (along row 0) instead of starting a new line: the
// last-line count R = d + d div (perLine − 1) + (1 when n mod perLine = 1), where d = count − lines used.
class UILayoutGroupGrid final : public UILayoutGroup
{
public:
    enum class Corner : std::int32_t
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };

    enum class Axis : std::int32_t
    {
        Horizontal = 0, // rows are filled first
        Vertical = 1,
    };

    enum class Constraint : std::int32_t
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner _value) { SetProperty(m_StartCorner, _value); }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis _value) { SetProperty(m_StartAxis, _value); }
    Engine::Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Engine::Vector2 _value) { SetProperty(m_CellSize, _value); }
    Engine::Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Engine::Vector2 _value) { SetProperty(m_Spacing, _value); }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint _value) { SetProperty(m_Constraint, _value); }
    std::int32_t constraintCount() const { return m_ConstraintCount; }
    // A count below 1 is stored as 1.
    void SetConstraintCount(std::int32_t _value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // Axis 0 anchors and sizes every cell; axis 1 places them.
    void SetCellsAlongAxis(int _axis);
    // Cells that fit along one axis of the own rect, at least 1 (also when a cell takes no room).
    std::int32_t FittingCells(int _axis) const;
    // The same, but the largest count when a cell takes no room.
    std::int32_t CellsThatFit(int _axis) const;

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Engine::Vector2 m_CellSize{100, 100};
    Engine::Vector2 m_Spacing{0, 0};
    Constraint m_Constraint = Constraint::Flexible;
    std::int32_t m_ConstraintCount = 2;
};

} // namespace QF::Core::UI::Components::Layout::Group
