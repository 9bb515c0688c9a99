/*
 * Converts the game events enums to fixed text, one ToString overload per enum. The results are
 * views of string literals, so they can be stored without regard to lifetime. Values that match no
 * enumerator give "Undefined", except for the resource flow, which knows two texts only.
 */
#include "platform/analytics/GameEventsTypes.h"

namespace Platform
{

std::string_view ToString(eAnalyticsProgressionStatus _status)
{
    // A new status needs a case here, or it is reported as "Undefined". With no default present,
    // compilers can warn about the gap.
    switch (_status)
    {
    case eAnalyticsProgressionStatus::Start:
        return "Start";
    case eAnalyticsProgressionStatus::Complete:
        return "Complete";
    case eAnalyticsProgressionStatus::Fail:
        return "Fail";
    }
    return "Undefined";
}

std::string_view ToString(eAnalyticsResourceFlowType _flow)
{
    // Tests for Source alone, so each other value, valid or not, is written as "Sink".
    return _flow == eAnalyticsResourceFlowType::Source ? "Source" : "Sink";
}

std::string_view ToString(eAnalyticsAdAction _action)
{
    switch (_action)
    {
    case eAnalyticsAdAction::Clicked:
        return "Clicked";
    case eAnalyticsAdAction::Show:
        return "Show";
    case eAnalyticsAdAction::FailedShow:
        return "FailedShow";
    case eAnalyticsAdAction::RewardReceived:
        return "RewardReceived";
    case eAnalyticsAdAction::Request:
        return "Request";
    case eAnalyticsAdAction::Loaded:
        return "Loaded";
    }
    // Reached when the value matches none of the cases, for example after a cast from an unchecked
    // integer.
    return "Undefined";
}

std::string_view ToString(eAnalyticsAdType _type)
{
    // The texts repeat the enumerator names exactly, so renaming an enumerator doesn't change the
    // text unless the literal is edited as well.
    switch (_type)
    {
    case eAnalyticsAdType::Video:
        return "Video";
    case eAnalyticsAdType::RewardedVideo:
        return "RewardedVideo";
    case eAnalyticsAdType::Playable:
        return "Playable";
    case eAnalyticsAdType::Interstitial:
        return "Interstitial";
    case eAnalyticsAdType::OfferWall:
        return "OfferWall";
    case eAnalyticsAdType::Banner:
        return "Banner";
    }
    return "Undefined";
}

std::string_view ToString(eAnalyticsAdError _error)
{
    switch (_error)
    {
    case eAnalyticsAdError::Unknown:
        return "Unknown";
    case eAnalyticsAdError::Offline:
        return "Offline";
    case eAnalyticsAdError::NoFill:
        return "NoFill";
    case eAnalyticsAdError::InternalError:
        return "InternalError";
    case eAnalyticsAdError::InvalidRequest:
        return "InvalidRequest";
    case eAnalyticsAdError::UnableToPrecache:
        return "UnableToPrecache";
    // Undefined is a real enumerator here and gives the same text as the fallback, so the two
    // can't be told apart in the output.
    case eAnalyticsAdError::Undefined:
        return "Undefined";
    }
    return "Undefined";
}

std::string_view ToString(eAnalyticsErrorSeverity _severity)
{
    switch (_severity)
    {
    case eAnalyticsErrorSeverity::Debug:
        return "Debug";
    case eAnalyticsErrorSeverity::Info:
        return "Info";
    case eAnalyticsErrorSeverity::Warning:
        return "Warning";
    case eAnalyticsErrorSeverity::Error:
        return "Error";
    case eAnalyticsErrorSeverity::Critical:
        return "Critical";
    }
    // The fallback stays outside the five levels, so an unmatched value is visible as such instead
    // of being counted under one of them.
    return "Undefined";
}

} // namespace Platform
