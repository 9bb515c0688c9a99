#include "game/floors/ObjectUnlockerChest.h"

#include "game/floors/OptionalLooks.h"
#include "game/floors/ProgressReports.h"

#include <DB_DailyChallengeType.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>

namespace QF::Game::Components
{

void ObjectUnlockerChest::OnEnabled()
{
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
