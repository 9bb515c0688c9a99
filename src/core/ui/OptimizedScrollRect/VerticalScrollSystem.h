#pragma once

#include "core/ui/OptimizedScrollRect/ScrollSystem.h"

#include <engine/ui/ScrollRect.h>

#include <cstdint>
#include <vector>

namespace QF::Core::UI::Components::Layout::Group
{
class UILayoutGroup;
class UILayoutGroupGrid;
class UILayoutGroupVertical;
} // namespace QF::Core::UI::Components::Layout::Group

namespace QF::Core::UI::Components::OptimizedScrollView
{

class IOptimizedScrollRectItem;

// A vertical list (one cell per row) or grid (`columns` cells per row) of recycled cells.
//
// The content's layout group (UILayoutGroupVertical for a list, UILayoutGroupGrid for a grid) lays the new
// pool out in creation order; from then on only the recycling moves the cells, so the group is switched off
// while the pool lives (a rebuild would put the cells back in creation order) and on again to lay out the
// next pool. Positions are anchored positions inside the content: a carried list cell goes one cell height
// plus spacing past its neighbour; a carried grid cell goes to column × (itemWidth + spacing x), which
// assumes a grid without left padding, aligned to the left. The item in the top-most cell is always
// currentItemCount − pool size, the one in the bottom-most cell currentItemCount − 1. After each pass the
// cells and the content are shifted back by the rows that left the top, so that coordinates stay within a
// few view heights however long the list is.
class VerticalScrollSystem final : public ScrollSystem
{
public:
    using Bounds = Engine::UI::ScrollRect::Bounds;

    VerticalScrollSystem(Engine::UI::RectTransform* _prototypeItem, Engine::UI::RectTransform* _viewport,
                         Engine::UI::RectTransform* _content, DataSourceRef _dataSource, bool _isGrid,
                         std::int32_t _columns);
    ~VerticalScrollSystem() override;

    Engine::Task<void> InitRoutine(InitializedCallback _onInitialized) override;
    Engine::Vector2 OnValueChangedListener(Engine::Vector2 _direction) override;

    // The view stretched by RecyclingThreshold × its height above and below, in world space.
    void SetRecyclingBounds();
    // Destroys the old pool and makes copies of the prototype, binding items 0 upward, until the pool holds
    // min(MinPoolSize, item count) cells and covers MinPoolCoverage view heights (or the items run out).
    void CreateCellPool();
    // Carries the cells that left above the view to the bottom; the result is the content's shift.
    Engine::Vector2 RecycleTopToBottom();
    // Carries the cells that left below the view to the top; the result is the content's shift.
    Engine::Vector2 RecycleBottomToTop();

    // Anchors and pivot at the rect's top centre, keeping its width and height.
    static void SetTopAnchor(Engine::UI::RectTransform& _rect);
    // Anchors and pivot at the rect's top-left corner, keeping its width and height.
    static void SetTopLeftAnchor(Engine::UI::RectTransform& _rect);

    // Read access to the run-time state.
    // The pool's cells in creation order (the order never changes).
    const std::vector<Engine::Handle<Engine::UI::RectTransform>>& ItemPool() const { return itemPool; }
    std::int32_t Columns() const { return columns; }
    float ItemWidth() const { return itemWidth; }
    float ItemHeight() const { return itemHeight; }
    const Bounds& RecyclableViewBounds() const { return recyclableViewBounds; }
    // One past the item shown in the bottom-most cell.
    std::int32_t CurrentItemCount() const { return currentItemCount; }
    std::int32_t TopMostCellIndex() const { return topMostCellIndex; }
    std::int32_t BottomMostCellIndex() const { return bottomMostCellIndex; }
    std::int32_t TopMostCellColumn() const { return topMostCellColumn; }
    std::int32_t BottomMostCellColumn() const { return bottomMostCellColumn; }
    Engine::Vector2 Spacing() const { return spacing; }

private:
    // The pool exists, every cell and the content still exist, and the data source is alive.
    bool PoolIsIntact() const;
    Engine::UI::RectTransform& Cell(std::int32_t _index) const;
    std::int32_t PoolSize() const { return static_cast<std::int32_t>(itemPool.size()); }
    Layout::Group::UILayoutGroup* ContentGroup() const;
    // Lays the new pool out at once and switches the content's group off; the other one switches it on.
    void HoldLayout();
    void ReleaseLayout();
    // Ends a pass that carried `_n` rows (`_g` grid rows gained): the grid's height follows its rows, and the
    // cells move back by the carried rows in `_cellDirection` (1 up, −1 down), the content the other way.
    // Returns the content's shift.
    Engine::Vector2 FinishPass(std::int32_t _n, std::int32_t _g, float _cellDirection);
    // Moves every cell by `_cellShift` and the content by the opposite amount (nothing moves on screen).
    void Shift(float _cellShift);
    void GrowContent(float _height);

    // Cells per row: the given columns in a grid, 1 in a list.
    std::int32_t columns = 1;
    // One cell without spacing: the grid's cell size, or the prototype's size in a list.
    float itemWidth = 0;
    float itemHeight = 0;
    std::vector<Engine::Handle<Engine::UI::RectTransform>> itemPool;
    // The item component of each pooled cell, in the same order.
    std::vector<IOptimizedScrollRectItem*> cachedItems;
    Bounds recyclableViewBounds;
    // Set while a pass moves cells: a notification it causes carries nothing.
    bool recycling = false;
    std::int32_t currentItemCount = 0;
    std::int32_t topMostCellIndex = 0;
    std::int32_t bottomMostCellIndex = 0;
    std::int32_t topMostCellColumn = 0;
    std::int32_t bottomMostCellColumn = 0;
    Engine::Handle<Layout::Group::UILayoutGroupGrid> gridGroup;
    Engine::Handle<Layout::Group::UILayoutGroupVertical> verticalGroup;
    // The grid's spacing, or (0, the list's spacing).
    Engine::Vector2 spacing;
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
