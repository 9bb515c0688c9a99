#pragma once

#include <string>

namespace Platform::Ads
{

// What the mediation layer tells about one ad with each of its callbacks.
struct AdInfo
{
    std::string NetworkName;
    double RevenueUsd = 0.0;
    std::string AdUnitId;
    std::string CreativeId;
    std::string Placement;
    std::string NetworkPlacement;
};

// Error codes of the mediation layer.
namespace AdErrorCode
{
inline constexpr int Unspecified = -1;
inline constexpr int NoFill = 204;
inline constexpr int NetworkError = -1000;
inline constexpr int NetworkTimeout = -1001;
inline constexpr int NoNetwork = -1009;
inline constexpr int FullscreenAdNotReady = -24;
inline constexpr int DisplayFailed = -4205;
inline constexpr int AdLoadFailed = -5001;
inline constexpr int InvalidAdUnitId = -5603;
} // namespace AdErrorCode

struct AdErrorInfo
{
    int Code = AdErrorCode::Unspecified;
    std::string Message;
};

// The reward a rewarded ad grants, as configured at the ad network.
struct AdReward
{
    std::string Label;
    int Amount = 0;
};

enum class eBannerPosition
{
    TopCenter,
    BottomCenter,
};

// Colour channels from 0 to 1.
struct AdColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;
};

} // namespace Platform::Ads
