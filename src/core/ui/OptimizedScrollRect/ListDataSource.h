#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace QF::Core::UI::Components::OptimizedScrollView
{

// The models of a recycling list or grid, owned by its adapter: every edit ends with a change notice to the
// adapter, which rebinds its cells (in place when the count stayed, from a new pool when it changed).
template <class TModel> class ListDataSource
{
public:
    // `_countChanged`: whether the item count differs from the one at the previous notice.
    using ChangedCallback = std::function<void(bool _countChanged)>;

    explicit ListDataSource(ChangedCallback _onChanged) : m_OnChanged(std::move(_onChanged)) {}

    // Whether the view's scroll velocity survives a change of the item count.
    bool KeepVelocityOnCountChange = false;

    // Direct access; after editing it, call NotifyListChangedExternally.
    std::vector<TModel> List;

    std::int32_t Count() const { return static_cast<std::int32_t>(List.size()); }
    const TModel& operator[](std::int32_t _index) const { return List[static_cast<std::size_t>(_index)]; }

    // Inserts before `_index`, clamped to [0, Count].
    void InsertItems(std::int32_t _index, std::vector<TModel> _items)
    {
        const auto at = List.begin() + std::clamp<std::int32_t>(_index, 0, Count());
        List.insert(at, std::make_move_iterator(_items.begin()), std::make_move_iterator(_items.end()));
        NotifyListChangedExternally();
    }
    void InsertItemsAtEnd(std::vector<TModel> _items) { InsertItems(Count(), std::move(_items)); }
    // Removes up to `_count` items from `_index`; nothing outside the list.
    void RemoveItems(std::int32_t _index, std::int32_t _count)
    {
        if (_index < 0 || _index >= Count() || _count <= 0)
            return;
        const auto first = List.begin() + _index;
        List.erase(first, first + std::min(_count, Count() - _index));
        NotifyListChangedExternally();
    }
    // The whole list replaced by `_items`.
    void ResetItems(std::vector<TModel> _items)
    {
        List = std::move(_items);
        NotifyListChangedExternally();
    }
    // The one item at `_index` replaced; nothing outside the list.
    void ReplaceItem(std::int32_t _index, TModel _item)
    {
        if (_index < 0 || _index >= Count())
            return;
        List[static_cast<std::size_t>(_index)] = std::move(_item);
        NotifyListChangedExternally();
    }
    void NotifyListChangedExternally()
    {
        const bool countChanged = Count() != m_NotifiedCount;
        m_NotifiedCount = Count();
        if (m_OnChanged)
            m_OnChanged(countChanged);
    }

private:
    ChangedCallback m_OnChanged;
    std::int32_t m_NotifiedCount = 0;
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
