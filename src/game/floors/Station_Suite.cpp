#include "game/floors/Station_Suite.h"

#include <engine/fx/FeedbackStep.h>
#include <engine/world/Animator.h>

namespace QF::Game::Components::Stations::Production
{

void Station_Suite::OnCloned(const Engine::CloneMap& _map)
{
    Station::OnCloned(_map);
    Engine::RemapHandle(m_DoorAnimator, _map);
}

Engine::Task<void> Station_Suite::DOStationActionComplete()
{
    return DOSwingDoor(m_DoorAnimator);
}

} // namespace QF::Game::Components::Stations::Production
