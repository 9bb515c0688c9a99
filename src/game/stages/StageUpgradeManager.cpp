#include "game/stages/StageUpgradeManager.h"

#include "core/managers/LevelManager.h"
#include "core/utilities/Logger.h"
#include "game/stages/StageController.h"

#include <DB_PlayerProgress.h>
#include <DB_StageUpgrade.h>
#include <MB_Stage.h>

#include <fmt/format.h>

namespace QF::Game::Components::Stages::Upgrade
{

bool StageUpgradeManager::IsAllUpgradeCompleted() const
{
    const auto* level = Core::Managers::LevelManager::Instance();
    if (level == nullptr || level->StageControllers().empty())
    {
        Core::Utilities::Logger::LogError(
            LOG_KEY, "IsAllUpgradeCompleted: Required components are missing or not initialized.");
        return false;
    }
    const auto& controllers = level->StageControllers();
    const int stageIndex = DB_PlayerProgress::E_Default()->CurrentStageIndex();
    const int count = static_cast<int>(controllers.size());
    if (stageIndex < 0 || stageIndex >= count)
    {
        Core::Utilities::Logger::LogError(
            LOG_KEY, fmt::format("IsAllUpgradeCompleted: Invalid stage index {0}. Max stages: {1}",
                                 stageIndex, count));
        return false;
    }
    for (int i = 0; i <= stageIndex; ++i)
    {
        const StageController* controller = controllers[static_cast<std::size_t>(i)].Get();
        const MB_Stage* data = controller != nullptr ? controller->StageData.Get() : nullptr;
        const auto cards = data != nullptr && data->BoundRow() ? data->StageUpgrade() : std::nullopt;
        if (!cards)
            continue;
        for (const auto& card : *cards)
            if (card && !card->IsUsed())
                return false;
    }
    return stageIndex >= count - 1;
}

} // namespace QF::Game::Components::Stages::Upgrade
