#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/TimeSpan.h>
#include <engine/Task.h>

#include <memory>
#include <string_view>

class DB_ActiveStructureBoost;
class DB_Structure;

namespace Engine
{
class CancellationToken;
}

namespace QF::Game::Components::Structures
{

// The structures' cooldowns: one ActiveStructureBoost row under the progress row "Default" per structure
// cooling down, with its start and end as local times, so a cooldown runs on while the game is closed.
// Every query reads the rows anew. Its expiry loop deletes, every 100 ms of game time in game state Game, the
// records whose end has come.
class StructureManager : public Core::Managers::SingletonManager<StructureManager>
{
public:
    static constexpr int kExpiryMilliseconds = 100;

    // The cooldown of a structure whose skill has just ended: an existing record ends its cooldown later
    // (from now when its end has already passed), else a new record from now.
    void StructureCooldownActive(const DB_Structure& _structure);
    // Ends a cooldown at once: the record's end becomes now; the expiry loop deletes it.
    void StructureCooldownReset(const DB_Structure& _structure);
    // A record exists and ends after now.
    bool IsCooldownActive(const DB_Structure& _structure) const;
    // The structure's first record, or none.
    std::shared_ptr<DB_ActiveStructureBoost> GetActiveCooldownStructure(const DB_Structure& _structure) const;
    // End minus now (negative between the end and the record's deletion); zero without a record.
    Db::TimeSpan GetRemainingTime(const DB_Structure& _structure) const;
    // End minus start; zero without a record.
    Db::TimeSpan GetTotalTime(const DB_Structure& _structure) const;
    // Minutes: SkillCooldown, halved for an upgraded "CollectAllTip" structure.
    static float GetStructureCooldown(const DB_Structure& _structure);
    // Seconds: SkillDuration, doubled for an upgraded "IncreaseSpeed" or "IncreaseProfit" structure.
    static float GetStructureDuration(const DB_Structure& _structure);

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOUpdate(Engine::CancellationToken _token);
};

} // namespace QF::Game::Components::Structures
