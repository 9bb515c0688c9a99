/*
 * Hands out waiting points to characters and maps heights to elevator points. SetWaitingPoints
 * must run before GetWaitingPoint can find anything, and a point handed out stays busy until its
 * holder clears the flag on the shared entry.
 */
#include "game/elevator/ElevatorManager.h"

#include "game/chapter/ChapterController.h"
#include "game/stages/StageController.h"

#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Transform.h>

#include <fmt/format.h>

namespace QF::Game::Components::Elevator
{

void ElevatorManager::SetWaitingPoints()
{
    // Entries still held by workers stay alive but leave the list, so freeing one later has no
    // effect on the new entry for the same place.
    m_WaitingPointDataList.clear();
    const auto* chapter = Chapter::ChapterController::Instance();
    if (chapter == nullptr)
        return;
    for (const auto& stage : chapter->m_ListStageController)
        if (const auto* controller = stage.Get())
            for (const auto& point : controller->m_WaitingPoints)
                m_WaitingPointDataList.push_back(std::make_shared<WaitingPointData>(point));
}

std::shared_ptr<ElevatorManager::WaitingPointData>
ElevatorManager::GetWaitingPoint(const Engine::Transform& _characterPoint)
{
    const Engine::Vector3 from = _characterPoint.position();
    std::shared_ptr<WaitingPointData> nearest;
    float nearestDistance = 0.0f;
    for (const auto& data : m_WaitingPointDataList)
    {
        const Engine::GameObject* point = data->m_WaitingPoint.Get();
        if (data->m_IsBusy || point == nullptr)
            continue;
        const float distance = Engine::Vector3::Distance(from, point->transform().position());
        // Strictly nearer only: on a tie the one listed first stays.
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = data;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
    {
        Engine::Debug::LogWarning(kAllBusy);
        return nullptr;
    }
    // Marked before it is returned, so that the next call passes it over.
    nearest->m_IsBusy = true;
    return nearest;
}

Engine::GameObject* ElevatorManager::GetElevatorPoint(float _valueY) const
{
    // Where ranges touch, the earlier entry wins: with 0 to 3 and 3 to 6, height 3 belongs to the
    // first.
    for (const ElevatorData& data : m_ElevatorDataList)
        if (data.m_FloorRange.x <= _valueY && _valueY <= data.m_FloorRange.y)
            return data.m_ElevatorPoint.Get();
    Engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoElevatorPoint), _valueY));
    return nullptr;
}

} // namespace QF::Game::Components::Elevator
