/*
 * Works out how long a structure's skill and cooldown last, and keeps each cooldown as a database
 * record found by its structure's id. Starting, resetting and querying a cooldown go through
 * GetActiveCooldownStructure. A reset only moves a record's end to the present, and the polling
 * loop started on enabling deletes it later. A record can therefore outlive its cooldown for a
 * while, so the end time decides whether a cooldown is active, not the record's existence.
 */
#include "game/structures/StructureManager.h"

#include "core/managers/GameManager.h"
#include "core/utilities/LocalNow.h"

#include <DB_ActiveStructureBoost.h>
#include <DB_PlayerProgress.h>
#include <DB_Structure.h>
#include <DB_StructureType.h>
#include <db/DateTime.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/Scheduler.h>

#include <algorithm>

namespace QF::Game::Components::Structures
{
namespace
{

using Core::Managers::GameManager;
using Core::Utilities::LocalNow;

// Matched exactly, case included, against the type row's name; a type renamed in the data would
// lose its upgrade scaling without an error.
constexpr std::string_view kCollectAllTip = "CollectAllTip";
constexpr std::string_view kIncreaseSpeed = "IncreaseSpeed";
constexpr std::string_view kIncreaseProfit = "IncreaseProfit";

// A structure without a type gets a name equal to none of the three constants, so its times stay
// unscaled.
std::string TypeName(const DB_Structure& _structure)
{
    const auto type = _structure.StructureType();
    return type != nullptr ? type->name() : std::string();
}

bool InGame()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->GameState == GameManager::eGameState::Game;
}

} // namespace

float StructureManager::GetStructureCooldown(const DB_Structure& _structure)
{
    // An upgraded CollectAllTip structure with a SkillCooldown of 30 gets 15 minutes, while an
    // upgraded one of another type keeps 30 because its upgrade lengthens the skill instead.
    const float minutes = _structure.SkillCooldown();
    return _structure.HasUpgrade() && TypeName(_structure) == kCollectAllTip ? minutes / 2.0f : minutes;
}

float StructureManager::GetStructureDuration(const DB_Structure& _structure)
{
    const float seconds = _structure.SkillDuration();
    const std::string type = TypeName(_structure);
    return _structure.HasUpgrade() && (type == kIncreaseSpeed || type == kIncreaseProfit) ? seconds * 2.0f
                                                                                          : seconds;
}

std::shared_ptr<DB_ActiveStructureBoost>
StructureManager::GetActiveCooldownStructure(const DB_Structure& _structure) const
{
    return DB_ActiveStructureBoost::FindEntity(
        [&_structure](const DB_ActiveStructureBoost& _record)
        {
            // A record may have lost its structure; it is skipped, and the others are matched by
            // id, not by object.
            const auto related = _record.RelatedStructure();
            return related != nullptr && related->Id() == _structure.Id();
        });
}

void StructureManager::StructureCooldownActive(const DB_Structure& _structure)
{
    const double minutes = GetStructureCooldown(_structure);
    // Read once, so a new record's start and end differ by exactly the cooldown.
    const Db::DateTime now = LocalNow();
    // Extending leaves StartTime alone: a record from 10:00 to 10:30, extended by 30 minutes at
    // 10:20, ends at 11:00 and GetTotalTime gives 60 minutes.
    if (const auto record = GetActiveCooldownStructure(_structure))
    {
        // A record that was reset or has run out, not yet deleted, cools down afresh from now.
        record->SetEndTime(std::max(record->EndTime(), now).AddMinutes(minutes));
        return;
    }
    // A new record needs its owning progress row; without one no cooldown starts.
    const auto progress = DB_PlayerProgress::E_Default();
    if (progress == nullptr)
        return;
    DB_ActiveStructureBoost::NewEntity(*progress,
                                       [&](DB_ActiveStructureBoost& _record)
                                       {
                                           _record.SetPlayerProgress(progress);
                                           _record.SetRelatedStructure(_structure);
                                           _record.SetStartTime(now);
                                           _record.SetEndTime(now.AddMinutes(minutes));
                                       });
}

void StructureManager::StructureCooldownReset(const DB_Structure& _structure)
{
    if (const auto record = GetActiveCooldownStructure(_structure))
        record->SetEndTime(LocalNow());
}

bool StructureManager::IsCooldownActive(const DB_Structure& _structure) const
{
    const auto record = GetActiveCooldownStructure(_structure);
    // Strictly later, the counterpart of the loop's "at or before now": a cooldown ending this
    // instant is already over.
    return record != nullptr && record->EndTime() > LocalNow();
}

Db::TimeSpan StructureManager::GetRemainingTime(const DB_Structure& _structure) const
{
    const auto record = GetActiveCooldownStructure(_structure);
    return record != nullptr ? record->EndTime() - LocalNow() : Db::TimeSpan();
}

Db::TimeSpan StructureManager::GetTotalTime(const DB_Structure& _structure) const
{
    const auto record = GetActiveCooldownStructure(_structure);
    return record != nullptr ? record->EndTime() - record->StartTime() : Db::TimeSpan();
}

void StructureManager::OnEnabled()
{
    // Tied to the disable token, so the loop stops with the component and the next enabling starts
    // a new one.
    StartRoutine(DOUpdate(GetDisableCancellationToken()));
}

Engine::Task<void> StructureManager::DOUpdate(Engine::CancellationToken _token)
{
    while (!_token.IsCancellationRequested())
    {
        const auto progress = DB_PlayerProgress::E_Default();
        // Outside the game state nothing is deleted, but the loop keeps running and clears ended
        // records on its first pass back in the game.
        if (InGame() && progress != nullptr)
            if (const auto records = progress->ActiveStructureBoost())
            {
                const Db::DateTime now = LocalNow();
                for (const auto& record : *records)
                    if (record->EndTime() <= now)
                        record->Delete();
            }
        // Reached whether or not the pass did anything, so a missing progress row never turns the
        // loop into a busy one.
        co_await Engine::Scheduler::Delay(kExpiryMilliseconds, _token);
    }
}

} // namespace QF::Game::Components::Structures
