/*
 * Tells whether a guest line has a queue point left for one more guest.
 */
#include "game/floors/FloorQueueController.h"

namespace QF::Game::Components::Stations::Production
{

bool FloorQueueController::IsQueueFull() const
{
    return customerQueue.Count() >= static_cast<std::int32_t>(queuePoints.size());
}

} // namespace QF::Game::Components::Stations::Production
