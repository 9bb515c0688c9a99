/*
 * Gives access to the app analytics service through a ServiceSlot that pairs the interface with
 * its simulated implementation, and turns the service's status enums into text. The returned views
 * point at string literals, so they stay valid for the whole run.
 */
#include "platform/analytics/AppAnalyticsService.h"

#include "platform/analytics/ServiceSlot.h"
#include "platform/analytics/SimulatedAppAnalytics.h"

namespace Platform
{

using AppAnalyticsSlot = ServiceSlot<AppAnalyticsService, SimulatedAppAnalytics>;

AppAnalyticsService& AppAnalyticsService::Instance()
{
    return AppAnalyticsSlot::Get();
}

void AppAnalyticsService::SetInstance(std::unique_ptr<AppAnalyticsService> _service)
{
    AppAnalyticsSlot::Set(std::move(_service));
}

std::string_view ToString(eDependencyStatus _status)
{
    // There is no default case, so compilers that check enum switches can warn when a status is
    // added. A value outside the enum falls through to "Other", the same text as the real Other.
    switch (_status)
    {
    case eDependencyStatus::Available:
        return "Available";
    case eDependencyStatus::Disabled:
        return "Disabled";
    case eDependencyStatus::Invalid:
        return "Invalid";
    case eDependencyStatus::Missing:
        return "Missing";
    case eDependencyStatus::UpdateRequired:
        return "UpdateRequired";
    case eDependencyStatus::Other:
        return "Other";
    }
    return "Other";
}

std::string_view ToString(eLastFetchStatus _status)
{
    switch (_status)
    {
    case eLastFetchStatus::Success:
        return "Success";
    case eLastFetchStatus::Failure:
        return "Failure";
    case eLastFetchStatus::Pending:
        return "Pending";
    }
    // A value outside the enum reads as "Pending", so it claims neither success nor failure.
    return "Pending";
}

std::string_view ToString(eFetchFailureReason _reason)
{
    switch (_reason)
    {
    case eFetchFailureReason::Invalid:
        return "Invalid";
    case eFetchFailureReason::Throttled:
        return "Throttled";
    case eFetchFailureReason::Error:
        return "Error";
    }
    // Unmatched values share the text of the general Error reason.
    return "Error";
}

} // namespace Platform
