/*
 * Holds the list of missions for the current chapter and moves their progress forward.
 * DOInitialization has to run first: until it has stored a list, steps by stage and type do
 * nothing and there is no first mission. CompleteMissionStep selects the matching open missions
 * and passes each to CompleteChallengeStep, which writes the amount and raises the events.
 */
#include "game/missions/MissionManager.h"

#include <DB_MissionType.h>
#include <DB_Missions.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <db/TableRow.h>
#include <engine/Scheduler.h>

#include <vector>

namespace QF::Game::Components::Missions
{
namespace
{

// The Missions row of the chapter at `_index`; none outside the table.
std::shared_ptr<DB_Missions> MissionsOfChapter(int _index)
{
    if (_index < 0 || _index >= DB_Missions::CountEntities())
        return nullptr;
    return DB_Missions::GetEntity(_index);
}

} // namespace

Engine::Task<void> MissionManager::DOInitialization()
{
    currentMission = MissionsOfChapter(DB_PlayerProgress::E_Default()->CurrentChapterIndex());
    auto list = currentMission ? currentMission->MissionData() : std::nullopt;
    // A missing row, a missing list and an empty list all end the same way, with MissionDatas
    // unset.
    isAvailableMissionsExists = list.has_value() && !list->empty();
    if (isAvailableMissionsExists)
        MissionDatas = std::move(list);
    else
        MissionDatas.reset();
    // Raised after the list is stored and before the frame wait, so handlers already see the new
    // chapter's missions.
    OnMissionInitialized.Invoke(GetFirstMissionData());
    co_await Engine::Scheduler::NextFrame();
}

void MissionManager::CompleteMissionStep(const std::shared_ptr<DB_Stage>& _stage,
                                         const std::shared_ptr<DB_MissionType>& _missionType,
                                         std::int32_t _amount)
{
    if (!MissionDatas)
        return;
    // Collected first: a handler of the events below may change the list.
    std::vector<std::shared_ptr<DB_MissionData>> matching;
    for (const auto& mission : *MissionDatas)
        if (mission && Db::SameRow(mission->MissionType(), _missionType) &&
            Db::SameRow(mission->Station(), _stage) && !mission->IsCompleted())
            matching.push_back(mission);
    // A handler may complete a later mission of this batch; CompleteChallengeStep tests again and
    // then leaves it alone.
    for (const auto& mission : matching)
        CompleteChallengeStep(mission, _amount);
}

void MissionManager::CompleteChallengeStep(const std::shared_ptr<DB_MissionData>& _missionData,
                                           std::int32_t _amount)
{
    if (!_missionData || _missionData->IsCompleted())
        return;
    _missionData->SetCompletedAmount(_missionData->CompletedAmount() + _amount);
    OnMissionStepCompleted.Invoke(_missionData);
    // Read again after the write: with 5 required, 4 plus 3 gives 7 and raises both events. A
    // further step stops at the guard above, so it does not announce completion twice.
    if (_missionData->IsCompleted())
        OnMissionCompleted.Invoke(_missionData);
}

void MissionManager::CompleteChallenge(const std::shared_ptr<DB_MissionData>& _missionData)
{
    OnMissionCompleted.Invoke(_missionData);
}

std::shared_ptr<DB_MissionData> MissionManager::GetFirstMissionData() const
{
    if (!MissionDatas)
        return nullptr;
    for (const auto& mission : *MissionDatas)
        if (mission && !mission->IsCompleted() && !mission->IsRewardCollected())
            return mission;
    return nullptr;
}

} // namespace QF::Game::Components::Missions
