#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>

#include <memory>
#include <string_view>

class DB_StageUpgrade;

namespace QF::Game::Components::Stages::Upgrade
{

// Stand-in until the stage upgrades are built: whether every card of the chapter is used, and the event
// raised when one is used.
class StageUpgradeManager : public Core::Managers::SingletonManager<StageUpgradeManager>
{
public:
    static constexpr std::string_view LOG_KEY = "StageUpgradeManager";

    // After a card is used: the card.
    Engine::Event<std::shared_ptr<DB_StageUpgrade>> ActionUpgradeUsed;

    // True when no card of the stages up to the current one is unused and the current stage is the
    // chapter's last; logs an error and answers false without the level manager's stage controllers or with
    // a stage index outside them.
    bool IsAllUpgradeCompleted() const;
};

} // namespace QF::Game::Components::Stages::Upgrade
