/*
 * Provides the game events service through a ServiceSlot that names a simulation as its
 * implementation; a replacement set through SetInstance is owned by the slot.
 */
#include "platform/analytics/GameEventsService.h"

#include "platform/analytics/ServiceSlot.h"
#include "platform/analytics/SimulatedGameEvents.h"

namespace Platform
{

using GameEventsSlot = ServiceSlot<GameEventsService, SimulatedGameEvents>;

GameEventsService& GameEventsService::Instance()
{
    return GameEventsSlot::Get();
}

void GameEventsService::SetInstance(std::unique_ptr<GameEventsService> _service)
{
    GameEventsSlot::Set(std::move(_service));
}

} // namespace Platform
