/*
 * Provides the game analytics service through a ServiceSlot, with the simulated implementation as
 * the slot's second type; SetInstance hands ownership of a replacement to the slot.
 */
#include "platform/analytics/GameAnalyticsService.h"

#include "platform/analytics/ServiceSlot.h"
#include "platform/analytics/SimulatedGameAnalytics.h"

namespace Platform
{

using GameAnalyticsSlot = ServiceSlot<GameAnalyticsService, SimulatedGameAnalytics>;

GameAnalyticsService& GameAnalyticsService::Instance() { return GameAnalyticsSlot::Get(); }

void GameAnalyticsService::SetInstance(std::unique_ptr<GameAnalyticsService> _service)
{
    GameAnalyticsSlot::Set(std::move(_service));
}

} // namespace Platform
