#pragma once

#include "core/singletons/SingletonManager.h"

#include <DB_MissionData.h>

#include <engine/Event.h>
#include <engine/Task.h>

#include <cstdint>
#include <memory>
#include <optional>

class DB_MissionType;
class DB_Missions;
class DB_Stage;

namespace QF::Game::Components::Missions
{

// The current chapter's missions: taken at every chapter load, advanced by the floors' level purchases and
// station unlocks, announced through four events. A mission is open while it is not complete; nothing resets
// its progress or its collected flag. Steps save nothing: the next save of the player state takes them.
class MissionManager : public Core::Managers::SingletonManager<MissionManager>
{
public:
    using MissionEvent = Engine::Event<std::shared_ptr<DB_MissionData>>;

    MissionEvent OnMissionStepCompleted;
    MissionEvent OnMissionCompleted;
    MissionEvent OnMissionClaimed;
    // With the first open mission, or none.
    MissionEvent OnMissionInitialized;

    // A copy of the chapter row's list taken at initialisation (the rows are the database's); none when the
    // chapter has no missions.
    std::optional<DB_MissionData::List> MissionDatas;

    const std::shared_ptr<DB_Missions>& CurrentMission() const { return currentMission; }
    bool IsAvailableMissionsExists() const { return isAvailableMissionsExists; }

    // Run by the level manager at every chapter load: takes the Missions row at the chapter's index, raises
    // OnMissionInitialized, waits one frame.
    Engine::Task<void> DOInitialization() override;

    // Advances, in list order, every open mission of that type on that stage (rows equal by id).
    void CompleteMissionStep(const std::shared_ptr<DB_Stage>& _stage,
                             const std::shared_ptr<DB_MissionType>& _missionType, std::int32_t _amount);
    // Adds `_amount` to an open mission (it may pass the required amount) and raises the step event, then the
    // completed event when it has just completed; a complete mission takes nothing.
    void CompleteChallengeStep(const std::shared_ptr<DB_MissionData>& _missionData, std::int32_t _amount);
    // Raises OnMissionCompleted only.
    void CompleteChallenge(const std::shared_ptr<DB_MissionData>& _missionData);
    // The first mission of the list that is neither complete nor collected; none without one.
    std::shared_ptr<DB_MissionData> GetFirstMissionData() const;

private:
    std::shared_ptr<DB_Missions> currentMission;
    bool isAvailableMissionsExists = false;
};

} // namespace QF::Game::Components::Missions
