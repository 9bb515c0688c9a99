#pragma once

#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectDataSource.h"
#include "core/ui/OptimizedScrollRect/IOptimizedScrollRectItem.h"
#include "core/ui/OptimizedScrollRect/ListDataSource.h"

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Scheduler.h>
#include <engine/Task.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::UI
{
class RectTransform;
}

namespace QF::Core::UI::Components::OptimizedScrollView
{

class UIOptimizedScrollRect;

// The marker the scroll view's pool looks for on a cell; the adapter puts it on its cell template.
class AdapterCell final : public Engine::Component, public IOptimizedScrollRectItem
{
};

// What an adapter is set up with.
struct AdapterParams
{
    // The cell template, under the content and inactive; its copies are the pool's cells.
    Engine::Handle<Engine::UI::RectTransform> ItemPrefab;
    // Where the cells go (with a vertical layout group for a list, a grid group for a grid).
    Engine::Handle<Engine::UI::RectTransform> Content;
    // Cells per row: 1 is a list, more a grid (at least two columns).
    std::int32_t Columns = 1;
};

// The views of one cell: its root, the item it shows, and the components a subclass finds on it.
class BaseItemViewsHolder
{
public:
    virtual ~BaseItemViewsHolder() = default;

    Engine::Handle<Engine::UI::RectTransform> root;
    std::int32_t ItemIndex = -1;

    // Takes the cell, activates it and collects its views.
    void Init(Engine::UI::RectTransform& _root, std::int32_t _itemIndex);
    // Finds the cell's components on the root; subclasses call the base first.
    virtual void CollectViews() {}
};

// A recycling list or grid over the game's scroll view: the view's pool makes, carries and hands back the
// cells; the adapter keeps one views-holder per cell and binds it to the model at its item index. Started
// with its scroll view (a sibling or any object): it sets the view up from Parameters and becomes its data
// source.
class RecyclingAdapterBase : public Engine::Component, public IOptimizedScrollRectDataSource
{
public:
    RecyclingAdapterBase() = default;
    // Its holders belong to the cells of one view: an adapter is not cloned.
    RecyclingAdapterBase(const RecyclingAdapterBase&) = delete;
    RecyclingAdapterBase& operator=(const RecyclingAdapterBase&) = delete;

    // Scene settings.
    Engine::Handle<UIOptimizedScrollRect> ScrollView;
    AdapterParams Parameters;

    // The cells bound to an item of the list now.
    std::int32_t VisibleItemsCount() const;

    std::int32_t GetItemCount() override { return ItemsCount(); }
    void SetItem(IOptimizedScrollRectItem& _item, int _index) override;

protected:
    virtual std::int32_t ItemsCount() const = 0;
    virtual std::unique_ptr<BaseItemViewsHolder> MakeViewsHolder(std::int32_t _itemIndex,
                                                                 Engine::UI::RectTransform& _root) = 0;
    virtual void BindViewsHolder(BaseItemViewsHolder& _holder) = 0;

    void OnStarted() override;
    void OnEnabled() override;

    // The data source's change notice: the bound cells are rebound in place, or, when the count changed, the
    // view rebuilds its pool (a frame later).
    void OnItemsChanged(bool _countChanged, bool _keepVelocity);

private:
    struct BoundCell
    {
        // The cell's item component.
        Engine::Handle<Engine::Component> Cell;
        std::unique_ptr<BaseItemViewsHolder> Views;
    };

    void Reload(bool _keepVelocity);
    void DropDeadHolders();

    std::vector<BoundCell> m_Holders;
    bool m_Started = false;
    // A count change while the view was inactive: the pool is rebuilt once it is active again.
    bool m_ReloadPending = false;
};

// A recycling adapter over a list of TModel, its cells' views in TViewsHolder.
template <class TModel, class TViewsHolder> class ListAdapter : public RecyclingAdapterBase
{
public:
    ListDataSource<TModel> Data{[this](bool _countChanged)
                                { OnItemsChanged(_countChanged, Data.KeepVelocityOnCountChange); }};

    // Waits a frame, then puts the fetched models in the list: appended to an empty list, replacing a
    // non-empty one. Fetches may overlap: each one lands in turn, so the last to finish wins.
    Engine::Task<void> FetchMoreItemsFromDataSourceAndUpdate()
    {
        co_await Engine::Scheduler::NextFrame(GetDisableCancellationToken());
        std::vector<TModel> models = FetchModels();
        if (Data.Count() == 0)
            Data.InsertItemsAtEnd(std::move(models));
        else
            Data.ResetItems(std::move(models));
    }
    // Starts a fetch on the adapter.
    void RetrieveDataAndUpdate() { StartRoutine(FetchMoreItemsFromDataSourceAndUpdate()); }

protected:
    // The models a fetch puts in the list.
    virtual std::vector<TModel> FetchModels() { return {}; }
    virtual std::unique_ptr<TViewsHolder> CreateViewsHolder(std::int32_t _itemIndex,
                                                            Engine::UI::RectTransform& _root)
    {
        auto holder = std::make_unique<TViewsHolder>();
        holder->Init(_root, _itemIndex);
        return holder;
    }
    virtual void UpdateViewsHolder(TViewsHolder& _holder) = 0;

    std::int32_t ItemsCount() const override { return Data.Count(); }
    std::unique_ptr<BaseItemViewsHolder> MakeViewsHolder(std::int32_t _itemIndex,
                                                         Engine::UI::RectTransform& _root) override
    {
        return CreateViewsHolder(_itemIndex, _root);
    }
    void BindViewsHolder(BaseItemViewsHolder& _holder) override
    {
        UpdateViewsHolder(static_cast<TViewsHolder&>(_holder));
    }
};

} // namespace QF::Core::UI::Components::OptimizedScrollView
