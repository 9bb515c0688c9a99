/*
 * Ends a suite stay by handing back the shared door swing as its task.
 */
#include "game/floors/Station_Suite.h"

#include <engine/world/Animator.h>

namespace QF::Game::Components::Stations::Production
{

Engine::Task<void> Station_Suite::DOStationActionComplete()
{
    return DOSwingDoor(m_DoorAnimator);
}

} // namespace QF::Game::Components::Stations::Production
