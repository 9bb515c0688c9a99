/*
 * Lets callers play or toggle optional scene parts without checking them first: each handle is
 * resolved at the call, and an empty one is skipped.
 */
#include "game/floors/OptionalLooks.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>

namespace QF::Game::Components
{

void SetActive(const Engine::Handle<Engine::GameObject>& _object, bool _active)
{
    if (Engine::GameObject* object = _object.Get())
        object->SetActive(_active);
}

void Play(const Engine::Handle<Engine::FeedbackPlayer>& _player)
{
    if (Engine::FeedbackPlayer* player = _player.Get())
        player->PlayFeedbacks();
}

} // namespace QF::Game::Components
