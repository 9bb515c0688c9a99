/*
 * Passes each report straight to the challenge or mission manager with a fixed amount of 1; the
 * manager is looked up anew on each call, and without one the report is dropped, not queued.
 */
#include "game/floors/ProgressReports.h"

#include "game/challenges/DailyChallengeManager.h"
#include "game/missions/MissionManager.h"

namespace QF::Game::Components
{

void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type)
{
    if (auto* challenges = Challenges::DailyChallengeManager::Instance())
        challenges->CompleteChallengeStep(_type, 1);
}

void CompleteMissionStep(const std::shared_ptr<DB_Stage>& _stage,
                         const std::shared_ptr<DB_MissionType>& _type)
{
    if (auto* missions = Missions::MissionManager::Instance())
        missions->CompleteMissionStep(_stage, _type, 1);
}

} // namespace QF::Game::Components
