/*
 * Connects the stage upgrade cards to a recycling list. FetchModels takes the cards from the
 * manager in the manager's order, the edit methods change the adapter's data, and
 * UpdateViewsHolder fills a cell with the model at the index the cell currently stands for.
 */
#include "game/stages/LAStageUpgrade.h"

#include "game/stages/StageUpgradeManager.h"
#include "game/stages/UIFrameStageUpgradeItem.h"

#include <DB_StageUpgrade.h>
#include <engine/ui/RectTransform.h>

#include <algorithm>
#include <utility>

namespace QF::Game::Components::Stages::Upgrade::UI
{

void StageUpgradeItemViewsHolder::CollectViews()
{
    BaseItemViewsHolder::CollectViews();
    if (Engine::UI::RectTransform* cell = root.Get())
        FrameStageUpgradeItem = cell->GetComponent<UIFrameStageUpgradeItem>();
}

std::vector<StageUpgradeItemModel> LAStageUpgrade::SortedModels() const
{
    std::vector<StageUpgradeItemModel> models;
    // Entries without a card are dropped here, which lets the comparison below use Data without
    // testing it.
    for (const auto& model : Data.List)
        if (model.Data && !model.Data->IsUsed())
            models.push_back(model);
    // Only the copy is sorted and Data keeps its order. Costs 30, 10, 10 become 10, 10, 30.
    std::stable_sort(models.begin(), models.end(),
                     [](const StageUpgradeItemModel& _a, const StageUpgradeItemModel& _b)
                     { return _a.Data->Cost() < _b.Data->Cost(); });
    return models;
}

void LAStageUpgrade::AddItemsAt(std::int32_t _index, std::vector<StageUpgradeItemModel> _items)
{
    Data.InsertItems(_index, std::move(_items));
}

void LAStageUpgrade::RemoveItemsFrom(std::int32_t _index, std::int32_t _count)
{
    Data.RemoveItems(_index, _count);
}

void LAStageUpgrade::SetItems(std::vector<StageUpgradeItemModel> _items)
{
    Data.ResetItems(std::move(_items));
}

void LAStageUpgrade::RemoveItem(const StageUpgradeItemModel& _model)
{
    // Models are matched by comparing their Data. Only the first match is removed, and a card that
    // is not listed changes nothing.
    const auto found =
        std::find_if(Data.List.begin(), Data.List.end(),
                     [&_model](const StageUpgradeItemModel& _item) { return _item.Data == _model.Data; });
    if (found != Data.List.end())
        Data.RemoveItems(static_cast<std::int32_t>(found - Data.List.begin()), 1);
}

std::vector<StageUpgradeItemModel> LAStageUpgrade::FetchModels()
{
    std::vector<StageUpgradeItemModel> models;
    // Without a manager the list is simply empty.
    if (const auto* manager = StageUpgradeManager::Instance())
        for (auto& card : manager->SortedItems())
            models.push_back({std::move(card)});
    return models;
}

void LAStageUpgrade::UpdateViewsHolder(StageUpgradeItemViewsHolder& _holder)
{
    UIFrameStageUpgradeItem* frame = _holder.FrameStageUpgradeItem.Get();
    // The index is checked against the current data before it is used: with 3 models, -1 and 3 are
    // both refused.
    if (frame == nullptr || _holder.ItemIndex < 0 || _holder.ItemIndex >= Data.Count())
        return;
    frame->Initialize(Data[_holder.ItemIndex], false);
}

} // namespace QF::Game::Components::Stages::Upgrade::UI
