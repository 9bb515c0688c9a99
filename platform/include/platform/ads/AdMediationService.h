#pragma once

#include "platform/ads/AdInfo.h"

#include <engine/Event.h>

#include <string>

namespace Platform::Ads
{

// Callbacks of the full-screen formats; the first argument is always the ad unit id.
struct FullscreenAdEvents
{
    Engine::Event<const std::string&, const AdInfo&> OnAdLoaded;
    Engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    Engine::Event<const std::string&, const AdInfo&> OnAdDisplayed;
    Engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailed;
    Engine::Event<const std::string&, const AdInfo&> OnAdClicked;
    Engine::Event<const std::string&, const AdInfo&> OnAdHidden;
    Engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents
{
    Engine::Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedReward;
};

struct BannerAdEvents
{
    Engine::Event<const std::string&, const AdInfo&> OnAdLoaded;
    Engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    Engine::Event<const std::string&, const AdInfo&> OnAdClicked;
    Engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
    Engine::Event<const std::string&, const AdInfo&> OnAdExpanded;
    Engine::Event<const std::string&, const AdInfo&> OnAdCollapsed;
};

// The ad mediation layer: one account (SDK key), rewarded and interstitial units that load and show, and
// banners. Every callback arrives on the main thread.
class AdMediationService
{
public:
    virtual ~AdMediationService() = default;

    Engine::Event<> OnSdkInitialized;
    RewardedAdEvents Rewarded;
    FullscreenAdEvents Interstitial;
    BannerAdEvents Banner;

    virtual void SetSdkKey(const std::string& _sdkKey) = 0;
    // Answers later through OnSdkInitialized.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // A load while one is loading or loaded does nothing.
    virtual void LoadRewardedAd(const std::string& _adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& _adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& _adUnitId, const std::string& _placement,
                                const std::string& _customData) = 0;

    virtual void LoadInterstitial(const std::string& _adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& _adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& _adUnitId, const std::string& _placement,
                                  const std::string& _customData) = 0;

    // Creating a banner loads it; it stays invisible until shown.
    virtual void CreateBanner(const std::string& _adUnitId, eBannerPosition _position,
                              const AdColor& _background) = 0;
    virtual void ShowBanner(const std::string& _adUnitId) = 0;
    virtual void HideBanner(const std::string& _adUnitId) = 0;
    virtual void DestroyBanner(const std::string& _adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;
};

} // namespace Platform::Ads
