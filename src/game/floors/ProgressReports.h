#pragma once

#include <memory>

class DB_DailyChallengeType;
class DB_MissionType;
class DB_Stage;

namespace QF::Game::Components
{

// What floors, stations, chests and tips report after a change, each with amount 1; nothing when the
// manager is absent.
void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type);
void CompleteMissionStep(const std::shared_ptr<DB_Stage>& _stage,
                         const std::shared_ptr<DB_MissionType>& _type);

} // namespace QF::Game::Components
