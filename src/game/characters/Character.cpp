#include "game/characters/Character.h"

#include "game/characters/CharacterMovement.h"
#include "game/ui/gameplay/PricePerMilInfoUI.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/FeedbackStep.h>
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

void Character::Initialize()
{
    if (Characters::CharacterMovement* movement = CharacterMovement.Get())
        movement->Initialize();
}

void Character::OnCloned(const Engine::CloneMap& _map)
{
    Engine::RemapHandle(CharacterMovement, _map);
    Engine::RemapHandle(Animator, _map);
    Engine::RemapHandle(container, _map);
    Engine::RemapHandle(m_ParticleSmoke, _map);
    Engine::RemapHandle(m_ParticleTrail, _map);
    Engine::RemapHandle(ProgressCircle, _map);
    Engine::RemapHandle(ProgressSlider, _map);
    Engine::RemapHandle(m_PricePerMilInfoUI, _map);
    Engine::RemapHandle(FbOnClick, _map);
}

} // namespace QF::Game::Components::Characters
