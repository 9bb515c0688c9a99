#pragma once

#include "core/ui/OptimizedScrollRect/RecyclingAdapter.h"
#include "game/stages/StageUpgradeItemModel.h"

#include <engine/Object.h>

#include <cstdint>
#include <vector>

namespace QF::Game::Components::Stages::Upgrade::UI
{

class UIFrameStageUpgradeItem;

// The card view on a list cell's root.
class StageUpgradeItemViewsHolder
    : public ::QF::Core::UI::Components::OptimizedScrollView::BaseItemViewsHolder
{
public:
    Engine::Handle<UIFrameStageUpgradeItem> FrameStageUpgradeItem;

    void CollectViews() override;
};

// The upgrade popup's list: the unused cards of the reached stages, cheapest first.
class LAStageUpgrade
    : public ::QF::Core::UI::Components::OptimizedScrollView::ListAdapter<StageUpgradeItemModel,
                                                                          StageUpgradeItemViewsHolder>
{
public:
    LAStageUpgrade() { Data.KeepVelocityOnCountChange = true; }

    // The list's models whose card is still unused, cheapest first (equal costs keep list order).
    std::vector<StageUpgradeItemModel> SortedModels() const;

    // Edits passed to the data source.
    void AddItemsAt(std::int32_t _index, std::vector<StageUpgradeItemModel> _items);
    void RemoveItemsFrom(std::int32_t _index, std::int32_t _count);
    void SetItems(std::vector<StageUpgradeItemModel> _items);
    void RemoveItem(const StageUpgradeItemModel& _model);

protected:
    std::vector<StageUpgradeItemModel> FetchModels() override;
    void UpdateViewsHolder(StageUpgradeItemViewsHolder& _holder) override;
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
