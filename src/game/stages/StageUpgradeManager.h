#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>

#include <memory>
#include <string_view>
#include <vector>

class DB_StageUpgrade;

namespace QF::Game::Components::Stages::Upgrade
{

// The stage upgrade cards of the loaded chapter: which are on offer, whether all are used, and using one.
// It keeps no card state: every call reads the rows anew.
class StageUpgradeManager : public Core::Managers::SingletonManager<StageUpgradeManager>
{
public:
    static constexpr std::string_view LOG_KEY = "StageUpgradeManager";
    static constexpr std::string_view kSpendSource = "Use_Stage_Upgrade";

    // After a card is used and applied: the card.
    Engine::Event<std::shared_ptr<DB_StageUpgrade>> ActionUpgradeUsed;

    // The unused cards of stages 0 up to the current one, cheapest first; equal costs keep stage order, then
    // row order.
    std::vector<std::shared_ptr<DB_StageUpgrade>> SortedItems() const;

    // True when no card of the stages up to the current one is unused and the current stage is the
    // chapter's last; logs an error and answers false without the level manager's stage controllers or with
    // a stage index outside them.
    bool IsAllUpgradeCompleted() const;

    // Pays the card in cash (unless rewarded), marks it used, applies it (with one save), raises the event
    // and reports it. False, with nothing changed, for none, a used card or a cash card the balance cannot
    // pay.
    bool UseUpgrade(const std::shared_ptr<DB_StageUpgrade>& _upgrade, bool _isRewarded);

private:
    // What a card does at once, by its type; ends with the save.
    void ApplyUpgrade(const DB_StageUpgrade& _upgrade);
};

} // namespace QF::Game::Components::Stages::Upgrade
