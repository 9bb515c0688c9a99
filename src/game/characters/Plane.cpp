/*
 * Handles a worker's lock state, its chest and its taps. Initialize reads the row: an unlocked
 * worker goes through OnUnlock into its action chain, a locked one is hidden and gets back a chest
 * placed earlier. ShowUnlockPack places that chest for the first time, and opening it leads
 * through Unlock to the same OnUnlock. The row is written before SavePlayerState is called, so
 * that the save holds the new state.
 */
#include "game/characters/Plane.h"

#include "game/characters/CharacterMovement.h"
#include "game/characters/VehicleBrain.h"
#include "game/characters/WorkerAction_WaitForWork.h"
#include "game/characters/WorkerWorkTracker.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProgressReports.h"
#include "game/managers/MainCharacterInventoryManager.h"

#include <DB_CharacterItemBuffType.h>
#include <DB_DailyChallengeType.h>
#include <MB_Plane.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Transform.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/FeedbackStep.h>
#include <engine/ui/Text.h>
#include <engine/world/Collider.h>
#include <engine/world/ParticleSystem.h>

namespace QF::Game::Components::Characters::Planes
{
namespace
{

void SetColliderEnabled(const Engine::Handle<Engine::Collider>& _collider, bool _enabled)
{
    if (Engine::Collider* collider = _collider.Get())
        collider->SetEnabled(_enabled);
}

} // namespace

// A new scene member has to be added to this list by hand, or clones get its default. The chest
// connection stays empty, so opening the source's chest does not unlock the clone.
Plane::Plane(const Plane& _other)
    : Character(_other), AIBrain(_other.AIBrain), m_WorkTracker(_other.m_WorkTracker),
      m_Collider(_other.m_Collider), m_InfoText(_other.m_InfoText), PlaneData(_other.PlaneData),
      m_IdleParticle(_other.m_IdleParticle), m_CleanParticle(_other.m_CleanParticle), FbIdle(_other.FbIdle),
      m_IsMainPlane(_other.m_IsMainPlane)
{
}

void Plane::Initialize()
{
    Character::Initialize();
    SetActive(ProgressCircle, false);
    // May start the chain before the brain has bound its steps: the first step waits for its owner.
    CheckIsSPackSpawned();
    if (WorkerWorkTracker* tracker = m_WorkTracker.Get())
        tracker->owner = this;
    if (VehicleBrain* brain = AIBrain.Get())
        brain->Initialize();
}

void Plane::CheckIsSPackSpawned()
{
    const MB_Plane* row = PlaneData.Get();
    // An existing binding without a bound row counts as no data too. The body and collider then
    // stay as they are, while Initialize still goes on to the tracker and brain.
    if (row == nullptr || row->BoundRow() == nullptr)
    {
        Engine::Debug::LogError(kNoData);
        return;
    }
    if (!row->IsLocked())
    {
        OnUnlock();
        return;
    }
    OnLock();
    if (row->IsPackSpawned())
        OnUnlockerPackShown(); // the chest placed before a restart comes back
}

void Plane::OnLock()
{
    // With the collider off, the hidden worker takes no taps.
    SetColliderEnabled(m_Collider, false);
    SetActive(container, false);
}

void Plane::OnUnlock()
{
    SetActive(container, true);
    SetColliderEnabled(m_Collider, true);
    StartWork();
}

void Plane::StartWork()
{
    VehicleBrain* brain = AIBrain.Get();
    if (brain == nullptr)
        return;
    brain->ActivateBrain();
    brain->AssignJob(brain->GetAIAction<AI::WorkerAction_WaitForWork>());
}

void Plane::ShowUnlockPack()
{
    // This flag is what makes CheckIsSPackSpawned bring the chest back at the next start.
    if (MB_Plane* row = PlaneData.Get(); row != nullptr && row->BoundRow() != nullptr)
        row->SetIsPackSpawned(true);
    OnUnlockerPackShown();
    SavePlayerState();
}

void Plane::OnUnlockerPackShown()
{
    // The body's position is preferred because the container can stand away from the root; the
    // root serves when there is no body.
    const Engine::GameObject* body = container.Get();
    unlockerChest = ObjectUnlockerChest::PlaceBeside(*this, body != nullptr ? body->transform().position()
                                                                            : transform().position());
    // The body is hidden only once a chest exists. Without one the function leaves here, and the
    // worker's visibility is unchanged.
    if (ObjectUnlockerChest* found = unlockerChest.Get())
        m_ChestConnection = found->ActionChestUnlocked.Connect([this] { Unlock(); });
    else
        return;
    SetActive(container, false);
}

void Plane::Unlock()
{
    // Cut first, so a second signal from the chest cannot count the challenge step again.
    m_ChestConnection.Disconnect();
    if (MB_Plane* row = PlaneData.Get(); row != nullptr && row->BoundRow() != nullptr)
        row->SetIsLocked(false);
    OnUnlock();
    CompleteChallengeStep(DB_DailyChallengeType::E_OpenPlane());
    SavePlayerState();
}

void Plane::Interact()
{
    // Listeners hear of every tap, including those that bring no speed-up.
    if (OnInteracted())
        OnInteracted()();
    const VehicleBrain* brain = AIBrain.Get();
    Characters::CharacterMovement* movement = CharacterMovement.Get();
    // Refusing a tap during a running speed-up keeps it from being restarted and gives one
    // challenge step per speed-up.
    if (brain == nullptr || movement == nullptr || brain->State != VehicleBrain::eState::Walking ||
        movement->isFastClicking)
        return;
    Play(FbOnClick);
    const auto* inventory = Managers::MainCharacterInventoryManager::Instance();
    const float buff =
        inventory != nullptr
            ? inventory->GetBuffMultiplier(m_IsMainPlane, DB_CharacterItemBuffType::E_ClickWalkSpeed())
            : 1.0f;
    // The buff comes on top of the normal speed: a multiplier of 1, also the fallback without an
    // inventory manager, gives 2, and 1.5 gives 2.5.
    movement->ClickFastAsync(buff + 1.0f, kClickLerpSeconds);
    CompleteChallengeStep(DB_DailyChallengeType::E_SpeedUpPlane());
}

} // namespace QF::Game::Components::Characters::Planes
