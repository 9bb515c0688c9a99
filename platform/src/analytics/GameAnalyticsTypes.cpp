/*
 * Converts the game analytics enums to fixed text. The overloads share one name, so callers pick
 * the conversion by argument type, and each returns a view of a string literal that needs no
 * copying or freeing.
 */
#include "platform/analytics/GameAnalyticsTypes.h"

namespace Platform
{

std::string_view ToString(eGAProgressionStatus _status)
{
    // Returning from the cases and leaving out a default lets the compiler point out a missing
    // enumerator. The line after the switch catches values cast from integers that match none.
    switch (_status)
    {
    case eGAProgressionStatus::Start:
        return "Start";
    case eGAProgressionStatus::Complete:
        return "Complete";
    case eGAProgressionStatus::Fail:
        return "Fail";
    }
    return "Undefined";
}

std::string_view ToString(eGAResourceFlowType _flow)
{
    // Only two texts are possible: whatever isn't Source becomes "Sink", including a value outside
    // the enum. A third flow type would need a switch here.
    return _flow == eGAResourceFlowType::Source ? "Source" : "Sink";
}

std::string_view ToString(eGAAdAction _action)
{
    switch (_action)
    {
    case eGAAdAction::Clicked:
        return "Clicked";
    case eGAAdAction::Show:
        return "Show";
    case eGAAdAction::FailedShow:
        return "FailedShow";
    case eGAAdAction::RewardReceived:
        return "RewardReceived";
    case eGAAdAction::Request:
        return "Request";
    case eGAAdAction::Loaded:
        return "Loaded";
    }
    // Reached only by a value that matches no listed action.
    return "Undefined";
}

std::string_view ToString(eGAAdType _type)
{
    switch (_type)
    {
    case eGAAdType::Video:
        return "Video";
    case eGAAdType::RewardedVideo:
        return "RewardedVideo";
    case eGAAdType::Playable:
        return "Playable";
    case eGAAdType::Interstitial:
        return "Interstitial";
    case eGAAdType::OfferWall:
        return "OfferWall";
    case eGAAdType::Banner:
        return "Banner";
    }
    // Here "Undefined" can only mean an unmatched value, as no case returns it.
    return "Undefined";
}

std::string_view ToString(eGAAdError _error)
{
    switch (_error)
    {
    case eGAAdError::Unknown:
        return "Unknown";
    case eGAAdError::Offline:
        return "Offline";
    case eGAAdError::NoFill:
        return "NoFill";
    case eGAAdError::InternalError:
        return "InternalError";
    case eGAAdError::InvalidRequest:
        return "InvalidRequest";
    case eGAAdError::UnableToPrecache:
        return "UnableToPrecache";
    // This enum has its own Undefined, so the text doesn't tell that enumerator apart from an
    // unmatched value. Unknown keeps a separate text.
    case eGAAdError::Undefined:
        return "Undefined";
    }
    return "Undefined";
}

std::string_view ToString(eGAErrorSeverity _severity)
{
    switch (_severity)
    {
    case eGAErrorSeverity::Debug:
        return "Debug";
    case eGAErrorSeverity::Info:
        return "Info";
    case eGAErrorSeverity::Warning:
        return "Warning";
    case eGAErrorSeverity::Error:
        return "Error";
    case eGAErrorSeverity::Critical:
        return "Critical";
    }
    // An unmatched severity isn't mapped to a real level, so it can't pass for a mild or critical
    // error.
    return "Undefined";
}

} // namespace Platform
