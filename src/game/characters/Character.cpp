/*
 * Gives a character its copy behaviour and a start-up step that is passed on to its movement.
 */
#include "game/characters/Character.h"

#include "game/characters/CharacterMovement.h"
#include "game/ui/gameplay/PricePerMilInfoUI.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/world/Animator.h>
#include <engine/world/ParticleSystem.h>

namespace QF::Game::Components::Characters
{

// The interaction callback belongs to the original, as a subscription would.
Character::Character(const Character& _other)
    : Engine::Component(_other), IInteractable(_other), CharacterMovement(_other.CharacterMovement),
      Animator(_other.Animator), container(_other.container), m_ParticleSmoke(_other.m_ParticleSmoke),
      m_ParticleTrail(_other.m_ParticleTrail), ProgressCircle(_other.ProgressCircle),
      ProgressSlider(_other.ProgressSlider), m_PricePerMilInfoUI(_other.m_PricePerMilInfoUI),
      FbOnClick(_other.FbOnClick), ActionDoWork(_other.ActionDoWork)
{
}

// A character without a movement is accepted and simply has nothing to start. An override that
// still wants the movement started has to call this one.
void Character::Initialize()
{
    // The type is qualified because the member of the same name hides it inside the class.
    if (Characters::CharacterMovement* movement = CharacterMovement.Get())
        movement->Initialize();
}

} // namespace QF::Game::Components::Characters
