/*
 * Provides the attribution service through a ServiceSlot backed by a simulation, together with the
 * app token fixed at build time.
 */
#include "platform/analytics/AttributionService.h"

#include "platform/analytics/ServiceSlot.h"
#include "platform/analytics/SimulatedAttribution.h"

#ifndef HOTEL_ATTRIBUTION_APP_TOKEN
// The build may define the token; this fallback lets the code compile when it doesn't. The value
// must be a string literal, so that the view returned by ConfiguredAppToken stays valid.
#define HOTEL_ATTRIBUTION_APP_TOKEN ""
#endif

namespace Platform
{

using AttributionSlot = ServiceSlot<AttributionService, SimulatedAttribution>;

AttributionService& AttributionService::Instance()
{
    return AttributionSlot::Get();
}

void AttributionService::SetInstance(std::unique_ptr<AttributionService> _service)
{
    AttributionSlot::Set(std::move(_service));
}

std::string_view AttributionService::ConfiguredAppToken()
{
    return HOTEL_ATTRIBUTION_APP_TOKEN;
}

} // namespace Platform
