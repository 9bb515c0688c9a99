/*
 * Gives GameEventsService its argument types: scoped enums for the kinds of event, number maps for
 * custom fields, and ToString overloads for the text form. The enums list the same names in the
 * same order as the eGA ones but are separate types, so a value of one set needs an explicit cast
 * to become the other.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Platform
{

enum class eAnalyticsProgressionStatus
{
    Start,
    Complete,
    Fail,
};

enum class eAnalyticsResourceFlowType
{
    Source,
    Sink,
};

enum class eAnalyticsAdAction
{
    Clicked,
    Show,
    FailedShow,
    RewardReceived,
    Request,
    Loaded,
};

enum class eAnalyticsAdType
{
    Video,
    RewardedVideo,
    Playable,
    Interstitial,
    OfferWall,
    Banner,
};

// Passed as the last argument of the longer NewAdEvent overload; the shorter one has no parameter
// for a reason.
enum class eAnalyticsAdError
{
    Unknown,
    Offline,
    NoFill,
    InternalError,
    InvalidRequest,
    UnableToPrecache,
    Undefined,
};

enum class eAnalyticsErrorSeverity
{
    Debug,
    Info,
    Warning,
    Error,
    Critical,
};

// Global and per-event custom fields: whole numbers or floats by name.
using CustomEventFieldValue = std::variant<std::int32_t, float>;
using CustomEventFields = std::map<std::string, CustomEventFieldValue>;

// The names as the game-analytics service spells them ("RewardedVideo", "FailedShow", ...).
std::string_view ToString(eAnalyticsProgressionStatus _status);
std::string_view ToString(eAnalyticsResourceFlowType _flow);
std::string_view ToString(eAnalyticsAdAction _action);
std::string_view ToString(eAnalyticsAdType _type);
std::string_view ToString(eAnalyticsAdError _error);
std::string_view ToString(eAnalyticsErrorSeverity _severity);

} // namespace Platform
