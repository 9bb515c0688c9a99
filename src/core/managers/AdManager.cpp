/*
 * Connects the game to the ad mediation service: it loads ads ahead of time, decides whether a
 * request may show one, and turns the service's events into callbacks, analytics and new loads.
 * DOInitialization must run first, since it starts the service and fetches the ticket balance;
 * CompleteInit then subscribes to events and starts the loads. A rewarded request lives in
 * m_ActiveRewardedAd until one of its callbacks is taken. Interstitials are paced by a timer
 * coroutine that shares m_CanShowInterstitial, m_CooldownTimer and a completion source with
 * SetInterstitialHidden, which rewarded ads call too.
 */
#include "core/managers/AdManager.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/Logger.h"
#include "core/utilities/TimeExtensions.h"
#include "core/utilities/Utilities.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/ui/popups/UIPopupAdBreak.h"

#include <DB_AdSettings.h>
#include <DB_Currency.h>
#include <DB_DailyChallengeType.h>
#include <DB_PlayerProgress.h>
#include <DB_ShopNoAds.h>
#include <engine/Application.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <platform/ads/AdMediation.h>
#include <platform/ads/AdMediationService.h>
#include <platform/analytics/AttributionService.h>

#include <fmt/format.h>

#include <algorithm>
#include <utility>

// Account values of the ad mediation service, given to the build; none by default.
#ifndef HOTEL_AD_SDK_KEY
#define HOTEL_AD_SDK_KEY ""
#endif
#ifndef HOTEL_AD_REWARDED_UNIT_ID
#define HOTEL_AD_REWARDED_UNIT_ID ""
#endif
#ifndef HOTEL_AD_INTERSTITIAL_UNIT_ID
#define HOTEL_AD_INTERSTITIAL_UNIT_ID ""
#endif
#ifndef HOTEL_AD_BANNER_UNIT_ID
#define HOTEL_AD_BANNER_UNIT_ID ""
#endif

namespace QF::Core::Managers
{
namespace
{

using Platform::eAnalyticsAdType;
using Platform::Ads::AdErrorInfo;
using Platform::Ads::AdInfo;
using Platform::Ads::AdReward;
using AdBreakPopup = Game::UI::Popups::AdBreak::UIPopupAdBreak;

// Interval between checks of the game state, so the banner may be created up to about a second
// after play begins.
constexpr double kBannerPollSeconds = 1.0;

void Log(std::string_view _message)
{
    Utilities::Logger::Log(AdManager::LOG_KEY, _message);
}

// Every ad event also goes to analytics; without an analytics manager it goes nowhere.
template <class F> void Report(F&& _report)
{
    if (AnalyticManager* analytics = AnalyticManager::Instance())
        _report(*analytics);
}

// Runs `_action` on the manager after `_seconds` of game time, unless the manager is gone by then.
void LoadLater(AdManager* _manager, int _seconds, void (*_action)(AdManager&))
{
    // The delay can outlast the manager, so a handle is captured instead of the raw pointer and is
    // resolved only when the time is up. The action is a plain function pointer; callers pass a
    // lambda written inside a member function, which is what allows it to call the private load
    // methods.
    Utilities::Utilities::DODelayedAction(static_cast<float>(_seconds),
                                          [self = Engine::Handle<AdManager>(_manager), _action]
                                          {
                                              if (AdManager* manager = self.Get())
                                                  _action(*manager);
                                          });
}

} // namespace

const std::string& AdManager::SDK_KEY()
{
    static const std::string value = HOTEL_AD_SDK_KEY;
    return value;
}

const std::string& AdManager::REWARDED_UNIT_ID()
{
    static const std::string value = HOTEL_AD_REWARDED_UNIT_ID;
    return value;
}

const std::string& AdManager::INTERSTITIAL_UNIT_ID()
{
    static const std::string value = HOTEL_AD_INTERSTITIAL_UNIT_ID;
    return value;
}

const std::string& AdManager::BANNER_UNIT_ID()
{
    static const std::string value = HOTEL_AD_BANNER_UNIT_ID;
    return value;
}

int AdManager::RetryDelaySeconds(int _attempt)
{
    // The delay doubles by shifting: attempt 3 gives 1 << 3 = 8 seconds, and attempt 9 is clamped
    // to 6 and gives 64. The clamp also keeps the shift count valid for negative or very large
    // attempts.
    return 1 << std::clamp(_attempt, 0, MAX_RETRY_EXPONENT);
}

Platform::Ads::AdMediationService& AdManager::Service()
{
    return Platform::Ads::AdMediation::Get();
}

// A missing settings row counts as ads being off, and then ShowRewardedAd grants its reward
// without an ad.
bool AdManager::IsEnabled()
{
    const auto settings = DB_AdSettings::E_Default();
    return settings != nullptr && settings->AdsEnabled();
}

// A missing row counts as no-ads not being active, so interstitials and the banner stay on.
bool AdManager::IsNoAdsActive()
{
    const auto noAds = DB_ShopNoAds::E_Default();
    return noAds != nullptr && noAds->IsActive();
}

// ---- Start-up

Engine::Task<void> AdManager::DOInitialization()
{
    if (IsEnabled())
    {
        // Connected before InitializeSdk, so the event cannot be missed even if the service raises
        // it during that call. The key likewise has to be set before initialisation.
        m_Connections += Service().OnSdkInitialized.Connect([this] { OnSdkInitializedEvent(); });
        Service().SetSdkKey(SDK_KEY());
        Service().InitializeSdk();
    }
    co_await Engine::Scheduler::NextFrame();
    WalletManager* wallet = WalletManager::Instance();
    // Taken even when ads are off. Without a wallet the handle stays empty, and ShowRewardedAd
    // then skips the ticket step.
    m_Balance = wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_SkipIt()) : nullptr;
}

// Runs only from the event connected in DOInitialization, so with ads disabled this class does not
// start attribution.
void AdManager::OnSdkInitializedEvent()
{
    Platform::AttributionConfig config;
    config.AppToken = std::string(Platform::AttributionService::ConfiguredAppToken());
    config.Environment = Platform::eAttributionEnvironment::Production;
    Platform::AttributionService::Instance().InitSdk(config);
}

void AdManager::CompleteInit()
{
    const auto settings = DB_AdSettings::E_Default();
    if (settings == nullptr || !settings->AdsEnabled())
        return;
    // The handlers are connected before the first load, so that its result reaches them. Each
    // Subscribe method adds connections without looking for earlier ones, so a repeated call would
    // make the handlers run twice per event.
    SubscribeRewarded();
    LoadRewardedAd();
    // Rewarded ads are set up above this test and therefore remain available to players with
    // no-ads.
    if (!IsNoAdsActive())
    {
        if (settings->InterstitialEnabled())
        {
            SubscribeInterstitial();
            LoadInterstitial();
            // Stops a loop that may still be running. Two loops would both subtract from
            // m_CooldownTimer and halve the pause.
            StopRoutine(m_InterTimerRoutine);
            m_InterTimerRoutine = StartRoutine(DOStartInterstitialTimer(GetDisableCancellationToken()));
        }
        if (settings->BannerEnabled())
        {
            StopRoutine(m_BannerRoutine);
            m_BannerRoutine = StartRoutine(DOInitializeBannerAds(GetDisableCancellationToken()));
        }
    }
    if (settings->MediationDebuggerEnabled())
        Service().ShowMediationDebugger();
}

// ---- Rewarded

void AdManager::LoadRewardedAd()
{
    Service().LoadRewardedAd(REWARDED_UNIT_ID());
}

bool AdManager::IsRewardedAdReady() const
{
    return Engine::Application::isPlaying() && Service().IsRewardedAdReady(REWARDED_UNIT_ID());
}

std::string AdManager::RewardedPlacement() const
{
    // Ending a request empties its callbacks but keeps the record, so events that arrive after the
    // reward, such as revenue or a click, can still name the placement.
    return m_ActiveRewardedAd ? m_ActiveRewardedAd->Placement : std::string();
}

void AdManager::ShowRewardedAd(std::string_view _placement, std::function<void()> _onAdRewarded,
                               std::function<void()> _onAdNotRewarded)
{
    // Ends the previous request before its record is overwritten; otherwise its caller would never
    // get an answer. If that request has already ended, its callbacks are empty and nothing runs.
    EndRewardedRequestNotRewarded();
    m_ActiveRewardedAd = ActiveRewardedAd{std::string(_placement), REWARDED_UNIT_ID(),
                                          std::move(_onAdRewarded), std::move(_onAdNotRewarded)};
    // The cases are tried in a fixed order: ads off rewards at once and costs no ticket, then a
    // ticket is used even if an ad is ready, and only then is an ad shown.
    if (!IsEnabled())
    {
        EndRewardedRequestRewarded();
        return;
    }
    Data::Local::Wallet::CurrencyBalance* balance = m_Balance.Get();
    if (balance != nullptr && balance->Amount() > 0)
    {
        balance->SpendBalance(1, fmt::format("Rewarded_{0}", _placement));
        Log("Skipping Ad With Ticket");
        EndRewardedRequestRewarded();
        return;
    }
    if (!IsRewardedAdReady())
    {
        // Requests an ad for a later attempt, but does not hold this request open for it: the
        // caller is told straight away that there is no reward.
        LoadRewardedAd();
        EndRewardedRequestNotRewarded();
        return;
    }
    Service().ShowRewardedAd(REWARDED_UNIT_ID(), fmt::format("Rewarded_{0}", _placement), {});
    Log("Showing Rewarded Ad");
}

// The callbacks leave the request before either runs, so a callback may ask for the next ad.
void AdManager::EndRewardedRequestRewarded()
{
    if (!m_ActiveRewardedAd)
        return;
    // Both callbacks are emptied, so the request can be answered only once. When the service
    // reports the reward and then the closing of the ad, OnRewardedHidden also calls
    // EndRewardedRequestNotRewarded, which by then finds an empty callback and runs nothing.
    auto onRewarded = std::exchange(m_ActiveRewardedAd->OnAdRewarded, {});
    m_ActiveRewardedAd->OnAdNotRewarded = {};
    if (onRewarded)
        onRewarded();
}

void AdManager::EndRewardedRequestNotRewarded()
{
    if (!m_ActiveRewardedAd)
        return;
    m_ActiveRewardedAd->OnAdRewarded = {};
    auto onNotRewarded = std::exchange(m_ActiveRewardedAd->OnAdNotRewarded, {});
    if (onNotRewarded)
        onNotRewarded();
}

void AdManager::SubscribeRewarded()
{
    auto& events = Service().Rewarded;
    m_Connections += events.OnAdLoaded.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            // A successful load ends the series of failures, so the next failure waits 2 seconds
            // again.
            m_RewardedRetryAttempt = 0;
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdLoaded(eAnalyticsAdType::RewardedVideo, _info); });
            Log("Rewarded Ad Loaded");
        });
    m_Connections += events.OnAdLoadFailed.Connect([this](const std::string&, const AdErrorInfo& _error)
                                                   { OnRewardedLoadFailed(_error); });
    m_Connections += events.OnAdDisplayed.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdDisplayed(eAnalyticsAdType::RewardedVideo, RewardedPlacement(), _info); });
            // The next ad is requested while this one is still on screen, which gives it the
            // length of the ad to load.
            LoadRewardedAd();
            Log("Rewarded Ad Displayed");
        });
    m_Connections += events.OnAdClicked.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdClicked(eAnalyticsAdType::RewardedVideo, RewardedPlacement(), _info); });
            Log("Rewarded Ad Clicked");
        });
    m_Connections += events.OnAdDisplayFailed.Connect(
        [this](const std::string&, const AdErrorInfo& _error, const AdInfo& _info)
        { OnRewardedDisplayFailed(_error, _info); });
    m_Connections +=
        events.OnAdHidden.Connect([this](const std::string&, const AdInfo&) { OnRewardedHidden(); });
    m_Connections += events.OnAdRevenuePaid.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            Report(
                [&](AnalyticManager& _analytics)
                { _analytics.AdRevenuePaid(eAnalyticsAdType::RewardedVideo, RewardedPlacement(), _info); });
            Log("Rewarded Ad Revenue Paid");
        });
    m_Connections += events.OnAdReceivedReward.Connect(
        [this](const std::string&, const AdReward&, const AdInfo& _info) { OnRewardedReward(_info); });
}

void AdManager::OnRewardedLoadFailed(const AdErrorInfo&)
{
    // Counted before the delay is computed, so the first failure uses attempt 1 and waits 2
    // seconds, not 1.
    ++m_RewardedRetryAttempt;
    const int delay = RetryDelaySeconds(m_RewardedRetryAttempt);
    Log(fmt::format("Rewarded Ad Load Failed. Retrying in {0} seconds", delay));
    LoadLater(this, delay, [](AdManager& _manager) { _manager.LoadRewardedAd(); });
}

void AdManager::OnRewardedDisplayFailed(const AdErrorInfo& _error, const AdInfo& _info)
{
    // Reported before the request ends, because the callback run below may start another request
    // and so change what RewardedPlacement() returns.
    Report(
        [&](AnalyticManager& _analytics)
        { _analytics.AdDisplayFailed(eAnalyticsAdType::RewardedVideo, RewardedPlacement(), _error, _info); });
    LoadRewardedAd();
    Log("Rewarded Ad Failed to Display");
    EndRewardedRequestNotRewarded();
}

void AdManager::OnRewardedHidden()
{
    LoadRewardedAd();
    Log("Rewarded Ad Hidden");
    // Closed before its reward: the request ends here.
    EndRewardedRequestNotRewarded();
}

void AdManager::OnRewardedReward(const AdInfo& _info)
{
    // As with a failed display, the report must come before the callback, which may replace the
    // active placement.
    Report([&](AnalyticManager& _analytics)
           { _analytics.AdRewardReceived(eAnalyticsAdType::RewardedVideo, RewardedPlacement(), _info); });
    EndRewardedRequestRewarded();
    // Only a reward reported by the service counts towards the challenge. Rewards granted by a
    // ticket or because ads are off end the request directly and do not pass through here.
    if (auto* challenges = Game::Components::Challenges::DailyChallengeManager::Instance())
        challenges->CompleteChallengeStep(DB_DailyChallengeType::E_WatchAds(), 1);
    LoadRewardedAd();
    // A watched rewarded ad also uses up the interstitial moment: it blocks unforced interstitials
    // and starts the cooldown, or restarts one that is running.
    SetInterstitialHidden();
    Log("Rewarded Ad Received Reward");
}

// ---- Interstitial

void AdManager::LoadInterstitial()
{
    Service().LoadInterstitial(INTERSTITIAL_UNIT_ID());
}

bool AdManager::IsInterReady() const
{
    return Engine::Application::isPlaying() && Service().IsInterstitialReady(INTERSTITIAL_UNIT_ID());
}

std::string AdManager::InterPlacement() const
{
    return m_ActiveInterAd ? m_ActiveInterAd->Placement : std::string();
}

void AdManager::ShowInterstitialAd(std::string_view _placement, bool _force)
{
    const auto settings = DB_AdSettings::E_Default();
    // These conditions bind forced calls too; `_force` only skips the timer test further down.
    if (settings == nullptr || !settings->AdsEnabled() || !settings->InterstitialEnabled() || IsNoAdsActive())
        return;
    // Tested before the timer, so a call that comes too early for the timer still requests a
    // missing ad.
    if (!IsInterReady())
    {
        LoadInterstitial();
        return;
    }
    if (!_force && !m_CanShowInterstitial)
        return;
    StartRoutine(DOShowInterstitialAd(std::string(_placement), GetDisableCancellationToken()));
    // Closes the gate at once, not when the ad appears. A second unforced call during the popup's
    // lead time is therefore refused.
    SetInterstitialHidden();
}

Engine::Task<void> AdManager::DOShowInterstitialAd(std::string _placement, Engine::CancellationToken _token)
{
    AdBreakPopup* popup = AdBreakPopup::Instance();
    // A popup that is already on its way in or out is left alone; the ad follows after the same
    // lead time in either case.
    if (popup != nullptr && popup->VisibilityState() == AdBreakPopup::eVisibility::Hidden)
        popup->Show(_placement);
    co_await Engine::Scheduler::Delay(INTERSTITIAL_POPUP_LEAD_MS, _token);
    // Set before the ad is shown, so that the display, click and revenue events report this
    // placement.
    m_ActiveInterAd = ActiveInterAd{_placement, INTERSTITIAL_UNIT_ID()};
    Service().ShowInterstitial(INTERSTITIAL_UNIT_ID(), {}, {});
    Log("Showing Interstitial Ad");
}

// The effect depends on where the timer loop stands. If the loop is waiting for an ad, completing
// the source lets it begin the cooldown. If the cooldown is running, it starts again from its full
// length. During the first delay there is no source yet, so only the flag is cleared, and the loop
// still opens the gate when that delay ends.
void AdManager::SetInterstitialHidden()
{
    m_CanShowInterstitial = false;
    if (m_InterstitialCompletionSource)
        m_InterstitialCompletionSource->TrySetResult();
    if (m_IsCooldownActive)
        m_CooldownTimer = DB_AdSettings::E_Default()->CooldownInterstitialTime();
}

Engine::Task<void> AdManager::DOStartInterstitialTimer(Engine::CancellationToken _token)
{
    const auto progress = DB_PlayerProgress::E_Default();
    // With 3 ad-free days, day 2 ends the routine here and day 3 lets it go on. The day is not
    // tested again afterwards, so unforced interstitials stay off until CompleteInit starts the
    // routine anew.
    if (progress != nullptr && progress->CurrentDay() < DB_AdSettings::E_Default()->AdFreeDays())
    {
        m_CanShowInterstitial = false;
        co_return;
    }
    const float firstDelay = DB_AdSettings::E_Default()->FirstInterstitialDelay();
    co_await Engine::Scheduler::WaitForSeconds(firstDelay, _token);
    while (true)
    {
        m_CanShowInterstitial = true;
        // Each round needs a new source, since the previous one is already completed. The loop
        // awaits the local object while SetInterstitialHidden completes the member, so the copy
        // must share its state with the original. It is stored before the wait, so that the other
        // side can reach it.
        Engine::CompletionSource<void> completion;
        m_InterstitialCompletionSource = completion;
        co_await completion;
        m_CooldownTimer = DB_AdSettings::E_Default()->CooldownInterstitialTime();
        m_IsCooldownActive = true;
        // Counted down frame by frame instead of in one long delay, so that SetInterstitialHidden
        // can extend the pause by writing m_CooldownTimer. With a cooldown of 60 seconds, a
        // rewarded ad after 30 sets the timer back to 60, and the gate opens after 90 in total.
        while (true)
        {
            co_await Engine::Scheduler::NextFrame(_token);
            m_CooldownTimer -= Engine::Time::deltaTime();
            if (m_CooldownTimer <= 0.0f)
                break;
        }
        m_IsCooldownActive = false;
    }
}

void AdManager::SubscribeInterstitial()
{
    auto& events = Service().Interstitial;
    m_Connections += events.OnAdLoaded.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdLoaded(eAnalyticsAdType::Interstitial, _info); });
            m_InterRetryAttempt = 0;
        });
    m_Connections += events.OnAdLoadFailed.Connect(
        [this](const std::string&, const AdErrorInfo&)
        {
            // Interstitials count their failures separately, so failing rewarded loads do not
            // lengthen this delay.
            ++m_InterRetryAttempt;
            LoadLater(this, RetryDelaySeconds(m_InterRetryAttempt),
                      [](AdManager& _manager) { _manager.LoadInterstitial(); });
        });
    m_Connections += events.OnAdDisplayed.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdDisplayed(eAnalyticsAdType::Interstitial, InterPlacement(), _info); });
        });
    m_Connections += events.OnAdClicked.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdClicked(eAnalyticsAdType::Interstitial, InterPlacement(), _info); });
        });
    m_Connections += events.OnAdDisplayFailed.Connect(
        [this](const std::string&, const AdErrorInfo& _error, const AdInfo& _info)
        {
            Report(
                [&](AnalyticManager& _analytics) {
                    _analytics.AdDisplayFailed(eAnalyticsAdType::Interstitial, InterPlacement(), _error,
                                               _info);
                });
            // The ad that failed is replaced at once, without the growing delay used for failed
            // loads.
            LoadInterstitial();
        });
    m_Connections += events.OnAdRevenuePaid.Connect(
        [this](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdRevenuePaid(eAnalyticsAdType::Interstitial, InterPlacement(), _info); });
        });
    m_Connections +=
        events.OnAdHidden.Connect([this](const std::string&, const AdInfo&) { OnInterHidden(); });
}

// The popup gives its reward when the ad closes, and only if it is fully shown at that moment. The
// next interstitial is requested whether or not there was a popup.
void AdManager::OnInterHidden()
{
    AdBreakPopup* popup = AdBreakPopup::Instance();
    if (popup != nullptr && popup->VisibilityState() == AdBreakPopup::eVisibility::Shown)
        popup->GiveReward();
    LoadInterstitial();
}

// ---- Banner

Engine::Task<void> AdManager::DOInitializeBannerAds(Engine::CancellationToken _token)
{
    while (true)
    {
        const GameManager* game = GameManager::Instance();
        // A missing GameManager is treated like a game that has not started: the loop keeps
        // polling. The token ends the wait when the component is disabled.
        if (game != nullptr && game->GameState == GameManager::eGameState::Game)
            break;
        co_await Engine::Scheduler::WaitForSeconds(kBannerPollSeconds, _token);
    }
    Service().CreateBanner(BANNER_UNIT_ID(), Platform::Ads::eBannerPosition::BottomCenter,
                           {0.0f, 0.0f, 0.0f, 1.0f});
    SubscribeBanner();
}

void AdManager::SubscribeBanner()
{
    auto& events = Service().Banner;
    m_Connections +=
        events.OnAdLoaded.Connect([this](const std::string&, const AdInfo&) { OnBannerLoaded(); });
    // A failed banner load is neither logged nor retried by this class, unlike the other two
    // formats.
    m_Connections += events.OnAdLoadFailed.Connect([](const std::string&, const AdErrorInfo&) {});
    // The banner has no request record, so its events carry the fixed BANNER_PLACEMENT and the
    // handler needs no access to the manager.
    m_Connections += events.OnAdClicked.Connect(
        [](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdClicked(eAnalyticsAdType::Banner, BANNER_PLACEMENT, _info); });
        });
    m_Connections += events.OnAdRevenuePaid.Connect(
        [](const std::string&, const AdInfo& _info)
        {
            Report([&](AnalyticManager& _analytics)
                   { _analytics.AdRevenuePaid(eAnalyticsAdType::Banner, BANNER_PLACEMENT, _info); });
        });
    m_Connections +=
        events.OnAdExpanded.Connect([](const std::string&, const AdInfo&) { Log("Banner Expanded"); });
    m_Connections +=
        events.OnAdCollapsed.Connect([](const std::string&, const AdInfo&) { Log("Banner Collapsed"); });
}

void AdManager::OnBannerLoaded()
{
    m_IsBannerLoaded = true;
    ActionBannerLoaded.Invoke();
    // No-ads is tested at every load because it can become active after the banner was created. In
    // that case listeners receive the loaded event first and the destroyed event right after it.
    if (IsNoAdsActive())
        DestroyBanner();
    else
        ShowBanner();
}

void AdManager::DestroyBanner()
{
    // Cleared before the event is raised, so listeners that ask IsBannerLoaded() already get
    // false.
    m_IsBannerLoaded = false;
    Service().DestroyBanner(BANNER_UNIT_ID());
    ActionBannerDestroyed.Invoke();
}

void AdManager::ShowBanner()
{
    Service().ShowBanner(BANNER_UNIT_ID());
}

// ---- Lifecycle

// The loops stop with the component; the cooldown starts over at the next initialisation.
void AdManager::OnDisabled()
{
    // The timer loop's wait for an ad takes no cancellation token, so cancelling the source is
    // what releases a loop suspended there.
    if (m_InterstitialCompletionSource)
        m_InterstitialCompletionSource->TrySetCanceled();
    m_InterstitialCompletionSource.reset();
    // Forgets the routine ids, so that the next CompleteInit does not pass the ids of ended
    // routines to StopRoutine.
    m_InterTimerRoutine = 0;
    m_BannerRoutine = 0;
}

} // namespace QF::Core::Managers
