/*
 * Starts the chapter's managers and answers chapter-wide questions by walking the stage list,
 * where a position doubles as the stage's index. Lock state comes from the floors, stations and
 * stage data on each call, so an unlock needs no cache cleared here; the unlock windows are the
 * exception, since they keep their look until UnlockWindowControl runs again. Empty handles are
 * passed over, so callers must expect a null pointer or an empty list.
 */
#include "game/chapter/ChapterController.h"

#include "game/characters/PlaneManager.h"
#include "game/elevator/ElevatorManager.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/Station.h"
#include "game/floors/StationWorkLogic.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/managers/WorkManager.h"
#include "game/stages/StageController.h"

#include <DB_PlayerProgress.h>
#include <MB_Stage.h>
#include <engine/Log.h>
#include <engine/Random.h>

namespace QF::Game::Components::Chapter
{
namespace
{

using Stations::Production::Station;

// The station's own type and lock are tested first, so the work logic is consulted just for
// unlocked rooms. A room without work logic counts as not free.
bool IsFreeRoom(const Station& _station)
{
    if (_station.m_StationType != Station::StationType::Room || _station.IsLocked())
        return false;
    const StationWorkLogic* logic = _station.m_StationWorkLogic.Get();
    return logic != nullptr && logic->IsHaveAvailablePoint() && !logic->AreAllStationsOccupied();
}

} // namespace

void ChapterController::Initialize()
{
    // Each manager is optional: a missing one is skipped and the later steps still run.
    if (auto* planes = planeManager.Get())
        planes->Initialize();
    if (auto* work = Managers::WorkManager::Instance())
        work->Initialize();
    UnlockWindowControl();
    if (auto* elevator = Elevator::ElevatorManager::Instance())
        elevator->SetWaitingPoints();
}

void ChapterController::UnlockWindowControl()
{
    for (const auto& entry : m_ListStageController)
    {
        const StageController* stage = entry.Get();
        // Every stage of a built chapter has a first floor; a broken scene's stage is skipped.
        CentralAirport* floor = stage != nullptr && !stage->centralAirports.empty()
                                    ? stage->centralAirports.front().Get()
                                    : nullptr;
        auto* window = floor != nullptr ? floor->UnlockWindow.Get() : nullptr;
        if (window == nullptr)
            continue;
        // Both outcomes are applied on every pass, so a window shown while its floor was locked is
        // hidden by the first pass after the unlock.
        if (floor->IsLocked())
            window->Show({}, {}, true);
        else
            window->Hide({}, {}, false);
    }
}

ChapterController::CentralAirport* ChapterController::GetNextUnlockCentralAirport() const
{
    const int index = DB_PlayerProgress::E_Default()->CurrentStageIndex();
    if (index < 0)
    {
        Engine::Debug::LogError(kInvalidStageIndex);
        return nullptr;
    }
    // The index is known not to be negative here, so the cast cannot wrap. With 4 stages, index 2
    // gives 3, the last stage, while index 3 gives 4, which is outside the list and answers none.
    const auto next = static_cast<std::size_t>(index) + 1;
    if (next >= m_ListStageController.size())
        return nullptr;
    const StageController* stage = m_ListStageController[next].Get();
    // Every stage has a first floor in a built chapter; a broken scene answers none.
    if (stage == nullptr || stage->centralAirports.empty())
        return nullptr;
    return stage->centralAirports.front().Get();
}

ChapterController::StageController* ChapterController::GetStageController(std::string_view _id) const
{
    for (const auto& entry : m_ListStageController)
        if (StageController* stage = entry.Get();
            stage != nullptr && stage->StageData && stage->StageData->BoundRowId().ToString() == _id)
            return stage;
    return nullptr;
}

ChapterController::StageController* ChapterController::GetRandomStageController() const
{
    // Unlocked stages are gathered before drawing, so one draw is enough however many are locked.
    // The lobby is among them when its row is unlocked.
    std::vector<StageController*> unlocked;
    for (const auto& entry : m_ListStageController)
        if (StageController* stage = entry.Get();
            stage != nullptr && stage->StageData && !stage->StageData->IsLocked())
            unlocked.push_back(stage);
    if (unlocked.empty())
        return nullptr;
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound: three unlocked stages must give 0, 1 or 2. The empty case has to return first, as it
    // has no valid index.
    return unlocked[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(unlocked.size())))];
}

std::vector<ChapterController::CentralAirport*> ChapterController::GetActiveAllFloors() const
{
    std::vector<CentralAirport*> floors;
    // Starting the index at 1 also copes with an empty list, because 1 < 0 ends the loop at once.
    for (std::size_t i = 1; i < m_ListStageController.size(); ++i)
        if (const StageController* stage = m_ListStageController[i].Get())
            for (const auto& entry : stage->centralAirports)
                if (CentralAirport* floor = entry.Get(); floor != nullptr && !floor->IsLocked())
                    floors.push_back(floor);
    return floors;
}

bool ChapterController::IsHaveActiveRoom() const
{
    // A scene list is never absent here; an empty one is what a scene without stages has.
    if (m_ListStageController.empty())
    {
        Engine::Debug::LogError(kNoStageList);
        return false;
    }
    for (const auto& entry : m_ListStageController)
    {
        const StageController* stage = entry.Get();
        if (stage == nullptr)
        {
            Engine::Debug::LogError(kNoFloorList);
            continue;
        }
        for (const auto& floorEntry : stage->centralAirports)
        {
            const CentralAirport* floor = floorEntry.Get();
            // A locked floor rules out all of its rooms, even ones that are not locked themselves.
            if (floor == nullptr || floor->IsLocked())
                continue;
            for (const auto& slot : floor->airports)
                if (const Station* station = slot.Get(); station != nullptr && IsFreeRoom(*station))
                    return true;
        }
    }
    return false;
}

} // namespace QF::Game::Components::Chapter
