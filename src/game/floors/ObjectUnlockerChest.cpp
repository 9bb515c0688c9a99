/*
 * Runs a chest from its appearance to its removal as a chain of feedback completions: enabling it
 * plays fbShow, whose end starts fbIdle, and a tap or Unlock plays fbUnlock, whose end raises
 * ActionChestUnlocked and schedules the destruction. Owners must subscribe to ActionChestUnlocked
 * before the opening is started, since without fbUnlock it is raised inside that very call.
 */
#include "game/floors/ObjectUnlockerChest.h"

#include "game/floors/OptionalLooks.h"
#include "game/floors/ProgressReports.h"
#include "game/kit/ObjectTemplates.h"

#include <DB_DailyChallengeType.h>
#include <DB_SharedPrefabs.h>
#include <engine/GameObject.h>
#include <engine/Transform.h>
#include <engine/fx/FeedbackPlayer.h>

namespace QF::Game::Components
{

ObjectUnlockerChest* ObjectUnlockerChest::PlaceBeside(const Engine::Component& _owner,
                                                      Engine::Vector3 _position)
{
    const auto shared = DB_SharedPrefabs::E_UnlockerChest();
    const Engine::GameObject* original =
        shared != nullptr ? Kit::ObjectTemplates::Find(shared->Prefab()) : nullptr;
    if (original == nullptr)
        return nullptr;
    Engine::Transform* parent = _owner.transform().parent();
    Engine::GameObject* chest =
        Engine::GameObject::Instantiate(*original, _position, _owner.transform().rotation(),
                                        parent != nullptr ? &parent->gameObject() : nullptr);
    return chest->GetComponent<ObjectUnlockerChest>();
}

void ObjectUnlockerChest::OnEnabled()
{
    // Both completions are connected before fbShow starts, so a show that ends at once still
    // reaches OnShow.
    if (Engine::FeedbackPlayer* show = fbShow.Get())
        m_Connections += show->Events.OnComplete.Connect([this] { OnShow(); });
    if (Engine::FeedbackPlayer* unlock = fbUnlock.Get())
        m_Connections += unlock->Events.OnComplete.Connect([this] { OnUnlock(); });
    Play(fbShow);
}

void ObjectUnlockerChest::OnShow()
{
    Play(fbIdle);
}

void ObjectUnlockerChest::Interact()
{
    if (isInteracted)
        return;
    isInteracted = true;
    // The flag is already set here, so a callback that calls Interact again returns at the guard.
    if (m_OnInteracted)
        m_OnInteracted();
    PlayUnlock();
}

void ObjectUnlockerChest::Unlock()
{
    PlayUnlock();
}

void ObjectUnlockerChest::PlayUnlock()
{
    if (Engine::FeedbackPlayer* unlock = fbUnlock.Get())
        unlock->PlayFeedbacks();
    else
        OnUnlock(); // nothing to animate: opened at once
}

void ObjectUnlockerChest::OnUnlock()
{
    ActionChestUnlocked.Invoke();
    CompleteChallengeStep(DB_DailyChallengeType::E_OpenCrates());
    Engine::GameObject::Destroy(&gameObject(), kDestroyDelay);
}

} // namespace QF::Game::Components
