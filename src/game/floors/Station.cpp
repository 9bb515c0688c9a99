/*
 * Keeps a station slot's look in step with its lock and sets how its work points show dirt.
 * Initialize binds the floor and picks the look from the row's flags, while Unlock changes the
 * row, then the look, reports progress and saves. Selection events are passed on to the floor held
 * in m_Floor and are dropped until Initialize has set it. The action hooks and the free door
 * coroutine are timed by scheduler delays.
 */
#include "game/floors/Station.h"

#include "core/ui/Alert/UIQuestion.h"
#include "game/SelectableObject.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProgressReports.h"
#include "game/floors/StationTypeDescriptor.h"

#include <DB_CentralAirport.h>
#include <DB_DailyChallengeType.h>
#include <DB_MissionType.h>
#include <DB_Stage.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/world/Animator.h>
#include <engine/world/SkinnedMeshRenderer.h>

#include <fmt/format.h>

#include <stdexcept>

namespace QF::Game::Components::Stations::Production
{
namespace
{

// Blend shape 0 of a dirt model shows the clean look.
constexpr int kCleanBlendShape = 0;
constexpr float kCleanWeight = 100.0f;
constexpr float kDirtyWeight = 0.0f;
constexpr std::string_view kDoorOpen = "DoorOpen";
constexpr std::string_view kDoorClose = "DoorClose";
constexpr int kDoorOpenMs = 2000;

// Gives null when the point has no dirt object or no skinned mesh is found in it, and callers then
// leave the point as it is.
Engine::SkinnedMeshRenderer* DirtModel(const StationWorkLogic::StationWorkPoint& _point)
{
    Engine::GameObject* dirt = _point.dirtyObject.Get();
    return dirt != nullptr ? dirt->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true) : nullptr;
}

} // namespace

// The handle is taken by value, so the coroutine keeps its own copy across the wait; it is tested
// again afterwards because the door may be gone by then.
Engine::Task<void> DOSwingDoor(Engine::Handle<Engine::Animator> _door)
{
    if (_door)
        _door->SetTrigger(kDoorOpen);
    co_await Engine::Scheduler::Delay(kDoorOpenMs);
    if (_door)
        _door->SetTrigger(kDoorClose);
}

void ThrowUnknownStationType(Station::StationType _type)
{
    throw std::out_of_range(fmt::format("Unknown station type {0}", static_cast<std::int32_t>(_type)));
}

void Station::OnEnabled()
{
    if (auto* selectable = GetComponent<SelectableObject>())
    {
        m_Connections += selectable->OnSelect.Connect([this] { OnSelect(); });
        m_Connections += selectable->OnDeselect.Connect([this] { OnDeselect(); });
    }
}

void Station::Initialize(Production::CentralAirport& _floor)
{
    m_Floor = &_floor;
    // A locked row whose pack flag is set takes the full Unlock, which clears the lock, reports
    // and saves; an already unlocked row only gets its look back, so initializing it does not
    // report the unlock again.
    if (!IsLocked())
        OnUnlock();
    else if (IsPackSpawned())
        Unlock(); // an unlock that was begun but not finished
    else
        OnLock();
}

void Station::OnLock()
{
    SetActive(m_ModelContainer, false);
    SetActive(LockedObjects, true);
}

void Station::OnUnlock()
{
    SetActive(m_ModelContainer, true);
    SetActive(LockedObjects, false);
    Play(ShowFB);
}

void Station::Unlock()
{
    SetIsLocked(false);
    OnUnlock();
    CompleteChallengeStep(DB_DailyChallengeType::E_UnlockAirport());
    const auto floor = CentralAirport();
    CompleteMissionStep(floor != nullptr ? floor->Stage() : nullptr, DB_MissionType::E_Unlock());
    SavePlayerState();
}

void Station::ShowUnlockerPack()
{
    // Set before Unlock, so the save at its end covers this flag as well as the cleared lock.
    SetIsPackSpawned(true);
    Unlock();
}

void Station::OnSelect()
{
    if (auto* floor = m_Floor.Get())
        floor->OnSelect();
}

void Station::OnDeselect()
{
    if (auto* floor = m_Floor.Get())
        floor->OnDeselect();
}

void Station::SetDirtyStation(StationWorkLogic::StationWorkPoint& _stationWorkPoint, bool _isDirty)
{
    switch (GetStationTypeDescriptor(m_StationType).DirtLook)
    {
    case eStationDirtLook::Object:
        SetActive(_stationWorkPoint.dirtyObject, _isDirty);
        return;
    case eStationDirtLook::ShrinkingBlendShape:
        if (auto* model = DirtModel(_stationWorkPoint))
        {
            // A clean point gets weight 100 and scale zero, so the model vanishes; a dirty one
            // gets weight 0 and full scale. The dirtyObject below needs no check of its own, since
            // DirtModel returns null without it.
            model->SetBlendShapeWeight(kCleanBlendShape, _isDirty ? kDirtyWeight : kCleanWeight);
            _stationWorkPoint.dirtyObject->transform().localScale =
                _isDirty ? Engine::Vector3::one() : Engine::Vector3::zero();
        }
        return;
    case eStationDirtLook::BlendShape:
        if (auto* model = DirtModel(_stationWorkPoint))
            model->SetBlendShapeWeight(kCleanBlendShape, _isDirty ? kDirtyWeight : kCleanWeight);
        return;
    case eStationDirtLook::None:
        return;
    }
}

Engine::Task<void>
Station::DOStationActionStart(std::shared_ptr<Engine::CancellationTokenSource> _tokenSource)
{
    // A named token: gcc 12 destroys a conditional's temporary inside co_await twice.
    Engine::CancellationToken token;
    // Without a source the token stays default-constructed, so no caller can cancel the wait
    // through it.
    if (_tokenSource != nullptr)
        token = _tokenSource->Token();
    co_await Engine::Scheduler::Delay(kActionDelayMs, token);
}

Engine::Task<void> Station::DOStationActionComplete()
{
    co_await Engine::Scheduler::Delay(kActionDelayMs);
}

} // namespace QF::Game::Components::Stations::Production
