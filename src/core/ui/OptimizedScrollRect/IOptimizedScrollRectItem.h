#pragma once

namespace QF::Core::UI::Components::OptimizedScrollView
{

// Marks the component of a cell that a data source fills; a cell prototype carries exactly one.
class IOptimizedScrollRectItem
{
public:
    virtual ~IOptimizedScrollRectItem() = default;

protected:
    IOptimizedScrollRectItem() = default;
    IOptimizedScrollRectItem(const IOptimizedScrollRectItem&) = default;
    IOptimizedScrollRectItem& operator=(const IOptimizedScrollRectItem&) = default;
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
