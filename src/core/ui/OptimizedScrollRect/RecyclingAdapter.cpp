/*
 * Connects a scroll view's recycled cells to the items of a list. At start the adapter prepares
 * the cell template and hands itself to the view as data source; SetItem then makes a holder the
 * first time a cell appears and reuses it afterwards. List changes either rebind the live holders
 * or reload the view, and a reload requested while inactive waits for OnEnabled.
 */
#include "core/ui/OptimizedScrollRect/RecyclingAdapter.h"

#include "core/ui/OptimizedScrollRect/UIOptimizedScrollRect.h"

#include <engine/GameObject.h>
#include <engine/ui/RectTransform.h>

#include <algorithm>

namespace QF::Core::UI::Components::OptimizedScrollView
{

void BaseItemViewsHolder::Init(Engine::UI::RectTransform& _root, std::int32_t _itemIndex)
{
    root = &_root;
    ItemIndex = _itemIndex;
    _root.gameObject().SetActive(true);
    CollectViews();
}

// The index is checked against the current count because a holder keeps its old index after the
// list shrinks: with 3 items left, a cell still at index 5 is not counted.
std::int32_t RecyclingAdapterBase::VisibleItemsCount() const
{
    const std::int32_t count = ItemsCount();
    return static_cast<std::int32_t>(std::count_if(m_Holders.begin(), m_Holders.end(),
                                                   [count](const BoundCell& _holder)
                                                   {
                                                       return _holder.Cell.Get() != nullptr &&
                                                              _holder.Views->ItemIndex >= 0 &&
                                                              _holder.Views->ItemIndex < count;
                                                   }));
}

void RecyclingAdapterBase::SetItem(IOptimizedScrollRectItem& _item, int _index)
{
    auto* cell = dynamic_cast<Engine::Component*>(&_item);
    if (cell == nullptr)
        return;
    auto found = std::find_if(m_Holders.begin(), m_Holders.end(),
                              [cell](const BoundCell& _holder) { return _holder.Cell.Get() == cell; });
    if (found == m_Holders.end())
    {
        // Holders of destroyed cells are removed before one is added, so they don't pile up across
        // pool rebuilds.
        DropDeadHolders();
        auto* root = cell->GetComponent<Engine::UI::RectTransform>();
        if (root == nullptr)
            return;
        m_Holders.push_back({cell, MakeViewsHolder(_index, *root)});
        // The erase and push_back invalidate the earlier iterator, so it is taken again.
        found = m_Holders.end() - 1;
    }
    found->Views->ItemIndex = _index;
    BindViewsHolder(*found->Views);
}

void RecyclingAdapterBase::OnStarted()
{
    m_Started = true;
    UIOptimizedScrollRect* view = ScrollView.Get();
    Engine::UI::RectTransform* prefab = Parameters.ItemPrefab.Get();
    if (view == nullptr || prefab == nullptr)
        return;
    // Done before Initialize, so that cells copied from the template carry the marker SetItem
    // receives.
    if (prefab->GetComponent<IOptimizedScrollRectItem>() == nullptr)
        prefab->gameObject().AddComponent<AdapterCell>();
    // The template itself stays hidden; BaseItemViewsHolder::Init activates each cell.
    prefab->gameObject().SetActive(false);
    view->PrototypeItem = prefab;
    if (Engine::UI::RectTransform* content = Parameters.Content.Get())
        view->SetContent(content);
    view->IsGrid = Parameters.Columns > 1;
    view->SetSegments(Parameters.Columns);
    m_ReloadPending = false;
    view->Initialize(this);
}

void RecyclingAdapterBase::OnEnabled()
{
    if (m_ReloadPending)
        Reload(false);
}

void RecyclingAdapterBase::OnItemsChanged(bool _countChanged, bool _keepVelocity)
{
    if (!m_Started)
        return; // the view's first pool is built from the list as it is then
    if (_countChanged)
    {
        Reload(_keepVelocity);
        return;
    }
    // Binding a dead holder would touch views of a destroyed cell.
    DropDeadHolders();
    const std::int32_t count = ItemsCount();
    for (BoundCell& holder : m_Holders)
        if (holder.Views->ItemIndex >= 0 && holder.Views->ItemIndex < count)
            BindViewsHolder(*holder.Views);
}

void RecyclingAdapterBase::Reload(bool _keepVelocity)
{
    UIOptimizedScrollRect* view = ScrollView.Get();
    if (view == nullptr)
        return;
    if (!view->gameObject().activeInHierarchy() || !gameObject().activeInHierarchy())
    {
        m_ReloadPending = true;
        return;
    }
    m_ReloadPending = false;
    // Read before the reload, which may disturb it. A postponed reload comes through OnEnabled
    // with false and does not restore it.
    const Engine::Vector2 velocity = view->velocity();
    view->ReloadData(this);
    if (_keepVelocity)
        view->SetVelocity(velocity);
}

void RecyclingAdapterBase::DropDeadHolders()
{
    std::erase_if(m_Holders, [](const BoundCell& _holder) { return _holder.Cell.Get() == nullptr; });
}

} // namespace QF::Core::UI::Components::OptimizedScrollView
