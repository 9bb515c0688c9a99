#pragma once

#include "game/floors/StationWorkLogic.h"

#include <MB_Airport.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <cstdint>
#include <memory>

namespace Engine
{
class Animator;
class CancellationTokenSource;
class FeedbackPlayer;
class GameObject;
} // namespace Engine

namespace QF::UI::Core::Components::Alert
{
class UIQuestion;
}

namespace QF::Game::Components::Stations::Production
{

class CentralAirport;

// One station slot of a floor, bound to its Airport row: a type, work points, a tip point, a locked and an
// unlocked look, and the hooks guests await during a visit. Unlocking is one-way and saves at once.
class Station : public MB_Airport
{
public:
    enum class StationType : std::int32_t
    {
        Reception = 0,
        Room = 1,
        Restaurant = 2,
        Bar = 3,
        Solarium = 4,
        Gym = 5,
        Cafe = 6,
        Cinema = 7,
        Sauna = 8,
        Yoga = 9,
        Arcade = 10,
        Suite = 11,
    };

    // Game time of the visit hooks.
    static constexpr int kActionDelayMs = 300;

    // Scene data.
    Engine::Handle<Engine::GameObject> m_ModelContainer;
    Engine::Handle<Engine::GameObject> LockedObjects;
    // Parent of the slot's tip pile.
    Engine::Handle<Engine::GameObject> TipPoint;
    Engine::Handle<QF::UI::Core::Components::Alert::UIQuestion> m_UIQuestion;
    Engine::Handle<StationWorkLogic> m_StationWorkLogic;
    Engine::Handle<Engine::FeedbackPlayer> ShowFB;
    Engine::Handle<Engine::FeedbackPlayer> ClickIncrementalFB;
    Engine::Handle<Engine::FeedbackPlayer> StationWorkStartFB;
    // Set by Initialize.
    Engine::Handle<Production::CentralAirport> m_Floor;
    StationType m_StationType = StationType::Reception;

    void Initialize(Production::CentralAirport& _floor);
    // Clears the row's lock, shows the unlocked look, reports the daily and mission steps and saves.
    void Unlock();
    void ShowUnlockerPack();
    // Forwarded to the floor. A SelectableObject on the station's own object (the tap target with its
    // collider) is bound to these while the station is enabled.
    void OnSelect();
    void OnDeselect();

    virtual void Focus() {}
    virtual void Unfocus() {}
    // Shows or hides the dirt of `_stationWorkPoint` by the slot's type. Throws std::out_of_range for a
    // type outside the enumeration.
    virtual void SetDirtyStation(StationWorkLogic::StationWorkPoint& _stationWorkPoint, bool _isDirty);
    // 300 ms of game time, cancelled through `_tokenSource` (its token is taken at the wait).
    virtual Engine::Task<void>
    DOStationActionStart(std::shared_ptr<Engine::CancellationTokenSource> _tokenSource);
    // 300 ms of game time, not cancellable.
    virtual Engine::Task<void> DOStationActionComplete();

protected:
    void OnEnabled() override;
    void OnLock();
    void OnUnlock();
};

// A room's or suite's door after a stay: trigger "DoorOpen", 2000 ms of game time (not cancellable), trigger
// "DoorClose". A door destroyed meanwhile is left alone.
Engine::Task<void> DOSwingDoor(Engine::Handle<Engine::Animator> _door);

// Throws std::out_of_range naming the value: the one error for a type outside the enumeration.
[[noreturn]] void ThrowUnknownStationType(Station::StationType _type);

} // namespace QF::Game::Components::Stations::Production
