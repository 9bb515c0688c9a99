#pragma once

#include "platform/ads/AdMediationService.h"
#include "platform/ads/AdPresenter.h"
#include "platform/core/ServiceSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Platform::Ads
{

// The mediation layer without a network. Settings (section "ads", read at construction): "init",
// "load_rewarded", "load_interstitial" and "load_banner" are response plans (a failure without a code
// fails with 204, no fill), "revenue_usd" the revenue of every ad (default 0.01). Ads are shown through
// the presenter. Every call and callback is recorded as service "ads".
class SimulatedAdMediation final : public AdMediationService
{
public:
    static constexpr const char* kServiceName = "ads";
    // The highest revenue of one impression that services.json may set ("revenue_usd").
    static constexpr double kMaxRevenueUsd = 1'000'000.0;
    static constexpr const char* kNetworkName = "Simulated";

    explicit SimulatedAdMediation(std::unique_ptr<AdPresenter> _presenter = nullptr);
    ~SimulatedAdMediation() override;

    void SetSdkKey(const std::string& _sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return m_Initialized; }

    void LoadRewardedAd(const std::string& _adUnitId) override;
    bool IsRewardedAdReady(const std::string& _adUnitId) const override;
    void ShowRewardedAd(const std::string& _adUnitId, const std::string& _placement,
                        const std::string& _customData) override;

    void LoadInterstitial(const std::string& _adUnitId) override;
    bool IsInterstitialReady(const std::string& _adUnitId) const override;
    void ShowInterstitial(const std::string& _adUnitId, const std::string& _placement,
                          const std::string& _customData) override;

    void CreateBanner(const std::string& _adUnitId, eBannerPosition _position,
                      const AdColor& _background) override;
    void ShowBanner(const std::string& _adUnitId) override;
    void HideBanner(const std::string& _adUnitId) override;
    void DestroyBanner(const std::string& _adUnitId) override;

    void ShowMediationDebugger() override;

    // Direct configuration for tests.
    ResponsePlan& InitPlan() { return m_InitPlan; }
    ResponsePlan& LoadPlan(eAdFormat _format);
    AdPresenter& Presenter() { return *m_Presenter; }
    void SetPresenter(std::unique_ptr<AdPresenter> _presenter);

    // What the player does to an ad on screen: a click on the full-screen ad of `_format` being shown or on
    // the banner, and the banner's expansion and collapse. Nothing happens without such an ad.
    void ClickAd(eAdFormat _format);
    void ExpandBanner(const std::string& _adUnitId);
    void CollapseBanner(const std::string& _adUnitId);

    bool IsBannerCreated(const std::string& _adUnitId) const;
    bool IsBannerVisible(const std::string& _adUnitId) const;
    // Some banner is loaded and shown: what the player sees at the banner's edge.
    bool IsAnyBannerShowing() const;
    bool IsShowing(eAdFormat _format) const;

private:
    struct Unit
    {
        bool Loading = false;
        bool Loaded = false;
        bool Showing = false;
        bool Visible = false; // banners
        int Generation = 0;   // the load being answered: a destroyed banner's answers are dropped
        AdInfo Info;
    };
    using UnitKey = std::pair<eAdFormat, std::string>;

    void Load(eAdFormat _format, const std::string& _adUnitId);
    void Show(eAdFormat _format, const std::string& _adUnitId, const std::string& _placement);
    void Finish(eAdFormat _format, const std::string& _adUnitId, eAdViewResult _result);
    bool IsReady(eAdFormat _format, const std::string& _adUnitId) const;
    const Unit* FindUnit(eAdFormat _format, const std::string& _adUnitId) const;
    FullscreenAdEvents& FullscreenEvents(eAdFormat _format);
    AdInfo MakeInfo(eAdFormat _format, const std::string& _adUnitId);

    // Runs `_callback` on the main thread after the response's latency, unless the response never answers or
    // this simulation is gone by then.
    void Answer(const SimulatedResponse& _response, std::function<void()> _callback);
    // Runs `_callback` on the next pump while this simulation lives.
    void Later(std::function<void()> _callback);
    void Record(const char* _event, nlohmann::json _fields) const;

    std::unique_ptr<AdPresenter> m_Presenter;
    std::shared_ptr<bool> m_Alive;
    ResponsePlan m_InitPlan;
    ResponsePlan m_RewardedPlan;
    ResponsePlan m_InterstitialPlan;
    ResponsePlan m_BannerPlan;
    double m_RevenueUsd = 0.01;
    bool m_HasSdkKey = false;
    bool m_Initializing = false;
    bool m_Initialized = false;
    int m_CreativeCount = 0;
    int m_LoadCount = 0;
    std::map<UnitKey, Unit> m_Units;
};

} // namespace Platform::Ads
