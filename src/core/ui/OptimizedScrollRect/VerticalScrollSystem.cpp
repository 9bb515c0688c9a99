/*
 * Shows a long item list with a small pool used as a ring: two indices mark the top-most and
 * bottom-most cells and walk round itemPool while the vector itself keeps its order. InitRoutine
 * builds and lays out the pool, then calls back so that scrolling may begin. From then on
 * OnValueChangedListener picks a direction, a recycle pass carries cells from one end to the other
 * and binds them to new items, and FinishPass compensates the positions. The passes rely on
 * PoolIsIntact having been checked first.
 */
#include "core/ui/OptimizedScrollRect/VerticalScrollSystem.h"

#include "core/ui/Layout/Group/UILayoutGroupGrid.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectItem.h"
#include "core/ui/OptimizedScrollRect/UIExtension.h"

#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/ui/LayoutRebuilder.h>
#include <engine/ui/RectTransform.h>

#include <fmt/format.h>

#include <algorithm>

namespace QF::Core::UI::Components::OptimizedScrollView
{
namespace
{

using Engine::Vector2;
using Engine::UI::RectTransform;

constexpr const char* kCellName = "Cell";

void SetAnchorPoint(RectTransform& _rect, Vector2 _point)
{
    // The size is read before the anchors change, because a size delta is relative to the anchors.
    // A stretched rect 400 wide may have a delta of 0; once both anchors meet in one point, the
    // delta has to be 400 to keep that width.
    const Engine::UI::Rect rect = _rect.rect();
    _rect.SetAnchors(_point, _point);
    _rect.SetPivot(_point);
    _rect.SetSizeDelta({rect.width, rect.height});
}

// A cell's height: its size delta on y (cells are anchored at a point, so size delta and size agree).
float HeightOf(const RectTransform& _cell)
{
    return _cell.sizeDelta().y;
}

void MoveY(RectTransform& _rect, float _by)
{
    const Vector2 position = _rect.anchoredPosition();
    _rect.SetAnchoredPosition({position.x, position.y + _by});
}

} // namespace

VerticalScrollSystem::VerticalScrollSystem(RectTransform* _prototypeItem, RectTransform* _viewport,
                                           RectTransform* _content, DataSourceRef _dataSource, bool _isGrid,
                                           std::int32_t _columns)
{
    PrototypeCell = _prototypeItem;
    Viewport = _viewport;
    Content = _content;
    DataSource = _dataSource;
    IsGrid = _isGrid;
    // At least 1, since the row count and the column wrap divide by it.
    columns = IsGrid ? std::max(1, _columns) : 1;
    if (_content == nullptr)
        return;
    if (IsGrid)
    {
        gridGroup = _content->GetComponent<Layout::Group::UILayoutGroupGrid>();
        if (gridGroup)
            spacing = gridGroup->spacing();
    }
    else
    {
        verticalGroup = _content->GetComponent<Layout::Group::UILayoutGroupVertical>();
        if (verticalGroup)
            spacing = {0, verticalGroup->spacing()};
    }
    // A missing group is only reported: the pool is still built, with a spacing of zero.
    if (ContentGroup() == nullptr)
        Engine::Debug::LogError(
            fmt::format("The content {0} of a recycling {1} has no {2}: its cells are not laid out.",
                        _content->gameObject().name, IsGrid ? "grid" : "list",
                        IsGrid ? "UILayoutGroupGrid" : "UILayoutGroupVertical"));
}

VerticalScrollSystem::~VerticalScrollSystem() = default;

Layout::Group::UILayoutGroup* VerticalScrollSystem::ContentGroup() const
{
    if (IsGrid)
        return gridGroup.Get();
    return verticalGroup.Get();
}

void VerticalScrollSystem::SetTopAnchor(RectTransform& _rect)
{
    SetAnchorPoint(_rect, {0.5f, 1.0f});
}

void VerticalScrollSystem::SetTopLeftAnchor(RectTransform& _rect)
{
    SetAnchorPoint(_rect, {0.0f, 1.0f});
}

Engine::Task<void> VerticalScrollSystem::InitRoutine(InitializedCallback _onInitialized)
{
    if (RectTransform* content = Content.Get())
    {
        SetTopAnchor(*content);
        content->SetAnchoredPosition({0, 0});
    }
    co_await Engine::Scheduler::NextFrame();

    // The content or the viewport may have been destroyed during the wait, so both handles are
    // resolved again.
    RectTransform* content = Content.Get();
    if (content == nullptr || !Viewport)
    {
        Engine::Debug::LogError(
            "A recycling scroll view lost its content or viewport before its pool was built.");
        // Leaves without the callback, so the owner is never told that recycling may start.
        co_return;
    }
    SetRecyclingBounds();
    CreateCellPool();
    topMostCellIndex = 0;
    // An empty pool gives -1 here; PoolIsIntact keeps that index from being used.
    bottomMostCellIndex = PoolSize() - 1;
    currentItemCount = PoolSize();

    // Rounds up so that a part-filled last row counts: 7 cells in 3 columns make 3 rows. With
    // cells 100 high and a spacing of 10 the content is then 320 high. The height covers the
    // pooled rows, not the whole list.
    const std::int32_t rows = (PoolSize() + columns - 1) / columns;
    const float height =
        rows > 0 ? itemHeight * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1) : 0.0f;
    content->SetSizeDelta({content->sizeDelta().x, height});
    SetTopAnchor(*content);
    // The cells need their final positions before the callback lets notifications in, because each
    // carried cell is placed relative to a neighbour.
    HoldLayout();
    if (_onInitialized)
        _onInitialized();
}

// Recomputed before each recycling check, as the viewport can move or change size in world space.
// A view from y 0 to 1000 with a threshold of 0.2 would give -200 to 1200. The bounds are stored
// as a centre and half extents.
void VerticalScrollSystem::SetRecyclingBounds()
{
    RectTransform* viewport = Viewport.Get();
    if (viewport == nullptr)
        return;
    const auto corners = UIExtension::GetCorners(*viewport);
    const float bottom = corners[0].y;
    const float top = corners[1].y;
    const float threshold = RecyclingThreshold * (top - bottom);
    const Engine::Vector3 min{corners[0].x, bottom - threshold, 0};
    const Engine::Vector3 max{corners[2].x, top + threshold, 0};
    recyclableViewBounds = {(min + max) * 0.5f, (max - min) * 0.5f};
}

void VerticalScrollSystem::CreateCellPool()
{
    for (const auto& cell : itemPool)
        if (RectTransform* rect = cell.Get())
            Engine::GameObject::Destroy(&rect->gameObject());
    itemPool.clear();
    cachedItems.clear();
    // The group must be on again before HoldLayout, or the rebuild would not arrange the new
    // cells.
    ReleaseLayout();

    RectTransform* prototype = PrototypeCell.Get();
    RectTransform* content = Content.Get();
    RectTransform* viewport = Viewport.Get();
    if (prototype == nullptr || content == nullptr || viewport == nullptr)
    {
        Engine::Debug::LogError(
            "A recycling scroll view has no cell prototype, content or viewport: no cells.");
        return;
    }
    Engine::GameObject& original = prototype->gameObject();
    original.SetActive(true);
    // Anchored before copying, so that each copy inherits the anchor and pivot the position
    // arithmetic assumes: top left for a grid, top centre for a list.
    if (IsGrid)
        SetTopLeftAnchor(*prototype);
    else
        SetTopAnchor(*prototype);
    const Layout::Group::UILayoutGroupGrid* grid = gridGroup.Get();
    const Vector2 cellSize = grid != nullptr ? grid->cellSize() : prototype->sizeDelta();
    itemWidth = cellSize.x;
    itemHeight = cellSize.y;
    topMostCellColumn = 0;
    bottomMostCellColumn = 0;

    IOptimizedScrollRectDataSource* source = DataSource.Get();
    // Without a source the count is 0, so the loop below never runs and never dereferences the
    // null source.
    const std::int32_t count = source != nullptr ? source->GetItemCount() : 0;
    const float required = MinPoolCoverage * viewport->rect().height;
    const std::int32_t minimum = std::min(MinPoolSize, count);
    // Checked once on the prototype, because the loop dereferences the item component of each
    // copy.
    if (count > 0 && original.GetComponent<IOptimizedScrollRectItem>() == nullptr)
    {
        Engine::Debug::LogError(fmt::format(
            "The cell prototype {0} has no IOptimizedScrollRectItem component: no cells.", original.name));
    }
    else if (minimum > 0 || required > 0)
    {
        // Both conditions must hold before the loop stops. With a minimum of 10 and 1500 to cover,
        // cells 100 high end a list at 15 cells. A grid adds height only when a row is full, so 3
        // columns would need 45. Spacing is not counted.
        float covered = 0;
        for (std::int32_t i = 0; i < count; ++i)
        {
            Engine::GameObject* copy = Engine::GameObject::Instantiate(original, &content->gameObject());
            copy->name = kCellName;
            RectTransform* cell = copy->GetComponent<RectTransform>();
            itemPool.emplace_back(cell);
            if (IsGrid)
            {
                // While the pool is being built this is the next free column, not the last one
                // filled.
                if (++bottomMostCellColumn >= columns)
                {
                    bottomMostCellColumn = 0;
                    covered += HeightOf(*cell);
                }
            }
            else
            {
                covered += HeightOf(*cell);
            }
            IOptimizedScrollRectItem* item = copy->GetComponent<IOptimizedScrollRectItem>();
            cachedItems.push_back(item);
            source->SetItem(*item, i);
            if (i + 1 >= minimum && covered >= required)
                break;
        }
    }
    // Steps back to the column of the last cell. With 3 columns, 7 cells leave the counter at 1
    // and give column 0; 6 cells leave it at 0 and give column 2.
    if (IsGrid)
        bottomMostCellColumn = (bottomMostCellColumn - 1 + columns) % columns;
    // A prototype in a scene is a hidden template; one outside any scene is never drawn anyway.
    if (original.scene() != nullptr)
        original.SetActive(false);
}

void VerticalScrollSystem::HoldLayout()
{
    Layout::Group::UILayoutGroup* group = ContentGroup();
    RectTransform* content = Content.Get();
    if (group == nullptr || content == nullptr)
        return;
    // The rebuild has to come before the switch-off, since a disabled group would not arrange the
    // cells.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    group->SetEnabled(false);
}

void VerticalScrollSystem::ReleaseLayout()
{
    if (Layout::Group::UILayoutGroup* group = ContentGroup())
        group->SetEnabled(true);
}

// The passes dereference cells, content and source without further checks. cachedItems holds plain
// pointers, so the test that each cell is alive guards those too.
bool VerticalScrollSystem::PoolIsIntact() const
{
    if (itemPool.empty() || !Content || !Viewport || !DataSource)
        return false;
    return std::all_of(itemPool.begin(), itemPool.end(), [](const auto& _cell) { return bool(_cell); });
}

RectTransform& VerticalScrollSystem::Cell(std::int32_t _index) const
{
    return *itemPool[static_cast<std::size_t>(_index)];
}

Vector2 VerticalScrollSystem::OnValueChangedListener(Vector2 _direction)
{
    if (recycling || !PoolIsIntact())
        return {};
    // A positive y means the content moved up, towards later items. A pass starts only once the
    // cell at the far end has come within the stretched view; otherwise the content has no shift
    // to report.
    SetRecyclingBounds();
    if (_direction.y > 0 && UIExtension::MaxY(Cell(bottomMostCellIndex)) > recyclableViewBounds.min().y)
        return RecycleTopToBottom();
    if (_direction.y < 0 && UIExtension::MinY(Cell(topMostCellIndex)) < recyclableViewBounds.max().y)
        return RecycleBottomToTop();
    return {};
}

Vector2 VerticalScrollSystem::RecycleTopToBottom()
{
    recycling = true;
    // n counts rows opened at the bottom, g the net change in grid rows: plus one when a carried
    // cell opens a row, minus one when the top row has lost its last cell. Carrying a full row of
    // 3 gives n = 1 and g = 0.
    std::int32_t n = 0;
    std::int32_t g = 0;
    // Starts at the current bottom row, so a part-filled row is continued before a new one opens.
    float y = IsGrid ? Cell(bottomMostCellIndex).anchoredPosition().y : 0.0f;
    const float top = recyclableViewBounds.max().y;
    IOptimizedScrollRectDataSource& source = *DataSource.Get();
    // A cell is carried only when its lower edge is above the stretched view and there is still an
    // item to show.
    while (UIExtension::MinY(Cell(topMostCellIndex)) > top && currentItemCount < source.GetItemCount())
    {
        RectTransform& cell = Cell(topMostCellIndex);
        if (IsGrid)
        {
            if (++bottomMostCellColumn >= columns)
            {
                ++n;
                bottomMostCellColumn = 0;
                y = Cell(bottomMostCellIndex).anchoredPosition().y - (itemHeight + spacing.y);
                ++g;
            }
            cell.SetAnchoredPosition({(itemWidth + spacing.x) * static_cast<float>(bottomMostCellColumn), y});
            if (++topMostCellColumn >= columns)
            {
                topMostCellColumn = 0;
                --g;
            }
        }
        else
        {
            // The pivot is at the top, so y is a cell's upper edge. Below a cell at -400 that is
            // 100 high, a spacing of 10 puts the next one at -510.
            const RectTransform& bottom = Cell(bottomMostCellIndex);
            cell.SetAnchoredPosition(
                {cell.anchoredPosition().x, bottom.anchoredPosition().y - (HeightOf(bottom) + spacing.y)});
        }
        // Bound before the indices move on: currentItemCount is still the next unseen item. The
        // carried cell then becomes the bottom-most, and the top index wraps from the last pool
        // slot to 0.
        source.SetItem(*cachedItems[static_cast<std::size_t>(topMostCellIndex)], currentItemCount);
        bottomMostCellIndex = topMostCellIndex;
        ++currentItemCount;
        topMostCellIndex = (topMostCellIndex + 1) % PoolSize();
        if (!IsGrid)
            ++n;
    }
    return FinishPass(n, g, 1.0f);
}

Vector2 VerticalScrollSystem::RecycleBottomToTop()
{
    recycling = true;
    std::int32_t n = 0;
    std::int32_t g = 0;
    float y = IsGrid ? Cell(topMostCellIndex).anchoredPosition().y : 0.0f;
    const float bottom = recyclableViewBounds.min().y;
    IOptimizedScrollRectDataSource& source = *DataSource.Get();
    // More items passed than the pool holds means the top-most cell is not yet at item 0, so there
    // is an earlier one to show.
    while (UIExtension::MaxY(Cell(bottomMostCellIndex)) < bottom && currentItemCount > PoolSize())
    {
        RectTransform& cell = Cell(bottomMostCellIndex);
        if (IsGrid)
        {
            const float pitchX = itemWidth + spacing.x;
            float x = 0;
            // Fills the top row from right to left; when column 0 is already taken, a new row
            // opens above at the last column.
            if (--topMostCellColumn >= 0)
            {
                x = pitchX * static_cast<float>(topMostCellColumn);
            }
            else
            {
                ++n;
                topMostCellColumn = columns - 1;
                y = Cell(topMostCellIndex).anchoredPosition().y + itemHeight + spacing.y;
                x = pitchX * static_cast<float>(columns - 1);
                ++g;
            }
            cell.SetAnchoredPosition({x, y});
            if (--bottomMostCellColumn < 0)
            {
                bottomMostCellColumn = columns - 1;
                --g;
            }
        }
        else
        {
            const RectTransform& topCell = Cell(topMostCellIndex);
            cell.SetAnchoredPosition(
                {cell.anchoredPosition().x, topCell.anchoredPosition().y + (HeightOf(topCell) + spacing.y)});
            ++n;
        }
        // Lowered first, so that the difference names the item just above the top one. With 15
        // cells and a count of 40 the top shows item 25; the count becomes 39 and the carried cell
        // gets item 24.
        --currentItemCount;
        source.SetItem(*cachedItems[static_cast<std::size_t>(bottomMostCellIndex)],
                       currentItemCount - PoolSize());
        topMostCellIndex = bottomMostCellIndex;
        // Adding the pool size keeps the index from going negative when it steps back from 0.
        bottomMostCellIndex = (bottomMostCellIndex - 1 + PoolSize()) % PoolSize();
    }
    return FinishPass(n, g, -1.0f);
}

Vector2 VerticalScrollSystem::FinishPass(std::int32_t _n, std::int32_t _g, float _cellDirection)
{
    if (IsGrid)
    {
        GrowContent(static_cast<float>(_g) * (itemHeight + spacing.y));
        // A row gained at the bottom while the top row still holds cells must not cause a shift.
        // With 3 columns, 9 cells and 11 items, carrying items 9 and 10 gives n = 1 and g = 1: the
        // content grows by a row and n drops to 0.
        if (_g >= 1)
            _n -= _g;
    }
    // One cell's height stands for all carried rows, so list cells must be equally high. Three
    // rows of 100 with a spacing of 10, carried down, give 330: the cells rise by 330, the content
    // drops by 330, and (0, -330) is returned.
    const float shift =
        static_cast<float>(_n) * (HeightOf(Cell(topMostCellIndex)) + spacing.y) * _cellDirection;
    Shift(shift);
    // Cleared only after the shift, because moving the content can raise a change notification
    // that would start another pass.
    recycling = false;
    return {0, -shift};
}

void VerticalScrollSystem::Shift(float _cellShift)
{
    if (_cellShift == 0.0f)
        return;
    for (const auto& cell : itemPool)
        MoveY(*cell, _cellShift);
    MoveY(*Content, -_cellShift);
}

void VerticalScrollSystem::GrowContent(float _height)
{
    if (_height == 0.0f)
        return;
    // The pivot is at the top, so the height changes at the lower edge and the cells keep their
    // places. A negative amount shrinks the content.
    RectTransform& content = *Content;
    const Vector2 size = content.sizeDelta();
    content.SetSizeDelta({size.x, size.y + _height});
}

} // namespace QF::Core::UI::Components::OptimizedScrollView
