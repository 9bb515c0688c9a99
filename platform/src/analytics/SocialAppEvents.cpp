/*
 * Gives access to the current social app-events service and lets it be replaced, both through one
 * ServiceSlot shared by the two calls.
 */
#include "platform/analytics/SocialAppEvents.h"

#include "platform/analytics/ServiceSlot.h"
#include "platform/analytics/SimulatedSocialAppEvents.h"

namespace Platform
{

using SocialSlot = ServiceSlot<SocialAppEvents, SimulatedSocialAppEvents>;

SocialAppEvents& SocialAppEvents::Instance()
{
    return SocialSlot::Get();
}

void SocialAppEvents::SetInstance(std::unique_ptr<SocialAppEvents> _service)
{
    SocialSlot::Set(std::move(_service));
}

} // namespace Platform
