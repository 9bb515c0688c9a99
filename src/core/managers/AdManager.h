#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Cancellation.h>
#include <engine/CompletionSource.h>
#include <engine/Event.h>
#include <engine/Task.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Ads
{
class AdMediationService;
struct AdInfo;
struct AdErrorInfo;
} // namespace Platform::Ads

namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::Core::Managers
{

// Rewarded ads, interstitials behind the ad-break popup, and the banner, through the ad mediation service.
// Pays a rewarded ad with a "SkipIt" ticket when the player has one, retries failed loads after 2^min(6, n) s
// of game time, and starts the attribution service once the ad service is initialised. No-ads switches the
// interstitials and the banner off.
class AdManager : public SingletonManager<AdManager>
{
public:
    static constexpr std::string_view LOG_KEY = "Ad Manager";
    static constexpr std::string_view BANNER_PLACEMENT = "Banner";
    static constexpr int MAX_RETRY_EXPONENT = 6;
    static constexpr int INTERSTITIAL_POPUP_LEAD_MS = 1000;

    // Account values supplied with the build; empty when the build has none.
    static const std::string& SDK_KEY();
    static const std::string& REWARDED_UNIT_ID();
    static const std::string& INTERSTITIAL_UNIT_ID();
    static const std::string& BANNER_UNIT_ID();

    struct ActiveRewardedAd
    {
        std::string Placement;
        std::string AdUnitId;
        std::function<void()> OnAdRewarded;
        // Runs when the request ends without a reward, so that no caller waits for ever.
        std::function<void()> OnAdNotRewarded;
    };

    struct ActiveInterAd
    {
        std::string Placement;
        std::string AdUnitId;
    };

    Engine::Event<> ActionBannerLoaded;
    Engine::Event<> ActionBannerDestroyed;

    // Start-up: initialises the ad service (not awaited) when ads are enabled, waits a frame and takes the
    // ticket balance.
    Engine::Task<void> DOInitialization() override;
    // Once after the managers are set up: registers the units and starts the first loads, the interstitial
    // timer and the banner routine.
    void CompleteInit();

    // A rewarded ad for `_placement`. `_onAdRewarded` runs once the reward is earned (at once when ads are
    // off or a ticket pays). `_onAdNotRewarded` runs instead when the request ends without one: nothing
    // loaded, the ad failed to display or was closed early, or a later request replaced it.
    void ShowRewardedAd(std::string_view _placement, std::function<void()> _onAdRewarded = {},
                        std::function<void()> _onAdNotRewarded = {});
    // An interstitial moment: shows one only while the timer allows it (or when forced).
    void ShowInterstitialAd(std::string_view _placement, bool _force = false);

    bool IsRewardedAdReady() const;
    bool IsInterReady() const;
    bool IsBannerLoaded() const { return m_IsBannerLoaded; }
    bool CanShowInterstitial() const { return m_CanShowInterstitial; }
    bool IsCooldownActive() const { return m_IsCooldownActive; }
    float CooldownTimer() const { return m_CooldownTimer; }
    int RewardedRetryAttempt() const { return m_RewardedRetryAttempt; }
    int InterRetryAttempt() const { return m_InterRetryAttempt; }
    const std::optional<ActiveRewardedAd>& GetActiveRewardedAd() const { return m_ActiveRewardedAd; }
    const std::optional<ActiveInterAd>& GetActiveInterAd() const { return m_ActiveInterAd; }

    // Removes the banner at once.
    void DestroyBanner();
    void ShowBanner();

    // Seconds before the load after `_attempt` consecutive failures: 2, 4, ... 64, 64, ...
    static int RetryDelaySeconds(int _attempt);

protected:
    void OnDisabled() override;

private:
    static Platform::Ads::AdMediationService& Service();
    static bool IsEnabled();
    static bool IsNoAdsActive();

    void OnSdkInitializedEvent();
    void SubscribeRewarded();
    void SubscribeInterstitial();
    void SubscribeBanner();
    void LoadRewardedAd();
    void LoadInterstitial();
    // End the active request, running the one callback that fits (each request ends once).
    void EndRewardedRequestRewarded();
    void EndRewardedRequestNotRewarded();
    std::string InterPlacement() const;
    std::string RewardedPlacement() const;

    void OnRewardedLoadFailed(const Platform::Ads::AdErrorInfo& _error);
    void OnRewardedDisplayFailed(const Platform::Ads::AdErrorInfo& _error,
                                 const Platform::Ads::AdInfo& _info);
    void OnRewardedHidden();
    void OnRewardedReward(const Platform::Ads::AdInfo& _info);
    void OnInterHidden();
    void OnBannerLoaded();

    void SetInterstitialHidden();
    Engine::Task<void> DOStartInterstitialTimer(Engine::CancellationToken _token);
    Engine::Task<void> DOShowInterstitialAd(std::string _placement, Engine::CancellationToken _token);
    Engine::Task<void> DOInitializeBannerAds(Engine::CancellationToken _token);

    bool m_IsBannerLoaded = false;
    int m_RewardedRetryAttempt = 0;
    int m_InterRetryAttempt = 0;
    std::optional<ActiveRewardedAd> m_ActiveRewardedAd;
    std::optional<ActiveInterAd> m_ActiveInterAd;
    Engine::Handle<Data::Local::Wallet::CurrencyBalance> m_Balance;
    std::uint64_t m_InterTimerRoutine = 0;
    std::uint64_t m_BannerRoutine = 0;
    std::optional<Engine::CompletionSource<void>> m_InterstitialCompletionSource;
    float m_CooldownTimer = 0.0f;
    bool m_IsCooldownActive = false;
    bool m_CanShowInterstitial = false;
};

} // namespace QF::Core::Managers
