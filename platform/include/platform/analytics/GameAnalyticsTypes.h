/*
 * Gives GameAnalyticsService its argument types: scoped enums that limit an event to known kinds,
 * maps of named numbers for custom fields, and ToString overloads that turn each enum into text.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Platform
{

enum class eGAProgressionStatus
{
    Start,
    Complete,
    Fail,
};

// Tells NewResourceEvent which way the amount flows: Source for currency gained, Sink for currency
// spent.
enum class eGAResourceFlowType
{
    Source,
    Sink,
};

enum class eGAAdAction
{
    Clicked,
    Show,
    FailedShow,
    RewardReceived,
    Request,
    Loaded,
};

enum class eGAAdType
{
    Video,
    RewardedVideo,
    Playable,
    Interstitial,
    OfferWall,
    Banner,
};

// Reason for the NewAdEvent overload that takes one; a value-initialised variable holds Unknown,
// the first enumerator, not Undefined.
enum class eGAAdError
{
    Unknown,
    Offline,
    NoFill,
    InternalError,
    InvalidRequest,
    UnableToPrecache,
    Undefined,
};

enum class eGAErrorSeverity
{
    Debug,
    Info,
    Warning,
    Error,
    Critical,
};

// Global and per-event custom fields: whole numbers or floats by name.
using GACustomFieldValue = std::variant<std::int32_t, float>;
using GACustomFields = std::map<std::string, GACustomFieldValue>;

// The names as the game-analytics service spells them ("RewardedVideo", "FailedShow", ...).
std::string_view ToString(eGAProgressionStatus _status);
std::string_view ToString(eGAResourceFlowType _flow);
std::string_view ToString(eGAAdAction _action);
std::string_view ToString(eGAAdType _type);
std::string_view ToString(eGAAdError _error);
std::string_view ToString(eGAErrorSeverity _severity);

} // namespace Platform
