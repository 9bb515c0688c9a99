#include "game/floors/CalculatedWorkerWorkSpeed.h"

#include "game/progress/VaultEffect.h"
#include "game/stages/UsedUpgradeCards.h"

#include <DB_CentralAirport.h>
#include <DB_Stage.h>
#include <DB_StageUpgradeType.h>
#include <engine/Log.h>

namespace QF::Game::Components::Stations::Production
{

namespace
{

// Seconds of a job asked of a row that is no floor.
constexpr float kNotAFloorSeconds = 10.0f;

} // namespace

float CalculatedWorkerWorkSpeed::Get(const Db::CalculatorContext& _context)
{
    const auto* floor = dynamic_cast<const DB_CentralAirport*>(&_context.Row);
    if (floor == nullptr)
        return kNotAFloorSeconds;
    float seconds = floor->BaseWorkerWorkSpeed();
    const auto stage = floor->Stage();
    if (!stage)
        return seconds;

    // Cards of every stage of the chapter, matched to the floor by row name; the fastest one counts.
    std::vector<Stages::UpgradeCard> cards;
    if (!Stages::AppendUsedChapterCards(*stage, Stages::IsTypeRow(DB_StageUpgradeType::E_WorkerWorkSpeed()),
                                        cards))
        Engine::Debug::LogError(
            "Stage upgrades cannot be loaded because currentStage, Chapter, or Stage is null.");
    seconds = Stages::FastestSeconds(cards, floor->Name(), seconds);

    if (const auto effect = PlayerProgress::VaultEffect(eVaultItemEffectType::WorkerWorkSpeed))
        return seconds / static_cast<float>(*effect);
    return seconds;
}

} // namespace QF::Game::Components::Stations::Production
