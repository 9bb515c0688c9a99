#pragma once

#include <engine/Cancellation.h>
#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
}

namespace QF::Game::Components::Stages::Upgrade
{

// The scenery of a floor: follows the player's environment switch, stays hidden while its floor is locked,
// and pops in one object after another (each drops from above while it grows) when asked.
class EnvironmentController : public Engine::Component
{
public:
    using CentralAirport = Stations::Production::CentralAirport;

    static constexpr std::string_view kPopInCanceled = "UpgradeEnvironmentObjectsAsync canceled.";
    // Follows the object's name.
    static constexpr std::string_view kObjectCanceled = " scaling and positioning was canceled.";
    static constexpr float kDefaultHeight = 10.0f;
    static constexpr float kDefaultDuration = 2.0f;
    static constexpr float kDefaultDelay = 2.0f;

    // Scene data.
    // Parent of the scenery objects.
    Engine::Handle<Engine::GameObject> m_EnvironmentContainer;
    // The container's direct children in pop-in order (ascending local z); built by UpdateList.
    std::vector<Engine::Handle<Engine::GameObject>> m_EnvironmentObjects;
    // Drop height of the pop-in (local units), one object's pop-in and the stagger between two (seconds of
    // game time).
    float m_Height = kDefaultHeight;
    float duration = kDefaultDuration;
    float delay = kDefaultDelay;
    // The floor whose lock hides the scenery.
    Engine::Handle<CentralAirport> m_CentralAirport;

    // The setting changed: a running pop-in is cancelled and the setting applied anew (read from the
    // player settings; the argument is not used).
    void SettingsChange(bool _isOn);
    void Initialize(CentralAirport& _centralAirport);
    // Object i switches off and, after delay × i, drops from m_Height above its place while growing from
    // nothing over `duration`; the container switches on when all have ended. Nothing while the setting is
    // off; a running pop-in is cancelled first.
    void UpgradeEnvironmentObjects();
    void CancelUpgrade();
    // Setting off: the container off. On: the container on, and every object off while the floor is locked,
    // on in its place once it is open.
    void CheckEnvironmentActive();
    // The container's direct children sorted by local z (ties keep their order); their places now are where
    // they rest.
    void UpdateList();

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> UpgradeEnvironmentObjectsAsync(Engine::CancellationToken _token);
    Engine::Task<void> LerpScaleAndPosition(Engine::Handle<Engine::GameObject> _object, Engine::Vector3 _rest,
                                            float _startDelay, Engine::CancellationToken _token);
    Engine::Vector3 RestOf(std::size_t _index) const;

    Engine::RoutineSlot m_PopIn;
    // Local positions of m_EnvironmentObjects as UpdateList found them: a cancelled pop-in leaves its
    // objects midway, and the next one must still bring them home.
    std::vector<Engine::Vector3> m_RestPositions;
};

} // namespace QF::Game::Components::Stages::Upgrade
