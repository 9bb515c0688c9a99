#pragma once

#include "game/characters/Character.h"

#include <engine/Event.h>
#include <engine/Object.h>

#include <string_view>

class MB_Plane;

namespace Engine
{
class Collider;
class FeedbackPlayer;
class ParticleSystem;
} // namespace Engine
namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components
{
class ObjectUnlockerChest;
}

namespace QF::Game::Components::Characters::Planes
{

class VehicleBrain;
class WorkerWorkTracker;

// A worker of the hotel, bound to its Plane row; the player's own worker has no row. A locked worker is
// hidden until the chest placed for it is opened; an unlocked one runs its action chain. Every lock change
// saves at once.
class Plane : public Character
{
public:
    static constexpr std::string_view kNoData = "Worker data is null";
    // A tap speed-up falls back to normal over this long (seconds).
    static constexpr float kClickLerpSeconds = 6.0f;

    // The chest placed for this worker, set when it is placed.
    Engine::Handle<ObjectUnlockerChest> unlockerChest;
    // Scene data.
    Engine::Handle<VehicleBrain> AIBrain;
    Engine::Handle<WorkerWorkTracker> m_WorkTracker;
    // Receives taps; off while locked.
    Engine::Handle<Engine::Collider> m_Collider;
    // Optional debug label, written by the brain at every step.
    Engine::Handle<Engine::UI::Text> m_InfoText;
    // The binding of the worker's row; none for the player's own worker.
    Engine::Handle<MB_Plane> PlaneData;
    // Played while the worker sleeps at a waiting point, and while it cleans.
    Engine::Handle<Engine::ParticleSystem> m_IdleParticle;
    Engine::Handle<Engine::ParticleSystem> m_CleanParticle;
    // Stopped when a chain starts.
    Engine::Handle<Engine::FeedbackPlayer> FbIdle;
    // Only the player's own worker.
    bool m_IsMainPlane = false;

    Plane() = default;
    // Scene data; no chest and no chest subscription.
    Plane(const Plane& _other);

    // Movement, progress circle hidden, the row's lock state shown (an unlocked worker starts working), the
    // tracker's owner, the brain.
    void Initialize() override;
    // No row: logged, nothing else. Unlocked: OnUnlock. Locked: OnLock, and the chest again when it had
    // been placed.
    void CheckIsSPackSpawned();
    void OnLock();
    void OnUnlock();
    // The chain from its waiting step.
    void StartWork();
    // Places the chest for the first time and saves.
    void ShowUnlockPack();
    // The "UnlockerChest" template where the worker stands, the body hidden; opening it calls Unlock.
    void OnUnlockerPackShown();
    // Clears the row's lock, starts the worker, counts one "OpenPlane" step and saves.
    void Unlock();
    // Only a walking worker without a running speed-up takes a tap: a speed-up by 1 + the ClickWalkSpeed
    // buff multiplier and one "SpeedUpPlane" step.
    void Interact() override;

private:
    Engine::Connection m_ChestConnection;
};

} // namespace QF::Game::Components::Characters::Planes
