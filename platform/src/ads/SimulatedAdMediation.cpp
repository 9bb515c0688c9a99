/*
 * Simulates an ad mediation SDK: loads, shows, rewards, revenue and banners follow response plans
 * from the settings instead of a network. State is kept per format and ad unit id in m_Units; a
 * load creates the entry, its answer marks it loaded, and Show hands it to the presenter, whose
 * result reaches Finish. Callbacks that answer a request go through Answer or Later, so callers
 * get them from the main thread queue and not inside their own call. Nearly every step is also
 * written to the service recorder, usually just before its event is raised.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceRecorder.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform::Ads
{
namespace
{

ResponsePlan Plan(const char* _key)
{
    // An empty ResponsePlan is passed as the fallback for a key that has no plan in the settings.
    return ServiceSettings::GetPlan(SimulatedAdMediation::kServiceName, _key, ResponsePlan());
}

// Ad unit ids are account values: records carry the format only.
nlohmann::json InfoFields(eAdFormat _format, const AdInfo& _info)
{
    return {{"format", ToString(_format)},     {"placement", _info.Placement},
            {"network", _info.NetworkName},    {"revenue_usd", _info.RevenueUsd},
            {"creative_id", _info.CreativeId}, {"network_placement", _info.NetworkPlacement}};
}

nlohmann::json ErrorFields(eAdFormat _format, const AdErrorInfo& _error)
{
    return {{"format", ToString(_format)}, {"code", _error.Code}, {"message", _error.Message}};
}

AdErrorInfo LoadError(const SimulatedResponse& _response)
{
    // Code 0 means the plan gave no specific error, so it is reported as no fill. A response {0,
    // ""} becomes NoFill with "No fill", while {7, ""} keeps code 7 and its empty message.
    if (_response.ErrorCode == 0)
        return {AdErrorCode::NoFill, _response.ErrorMessage.empty() ? "No fill" : _response.ErrorMessage};
    return {_response.ErrorCode, _response.ErrorMessage};
}

} // namespace

// Plans are read once, here, so settings changed later don't affect an existing instance. A null
// presenter selects the headless one. m_Alive is the token that queued callbacks watch through
// weak pointers.
SimulatedAdMediation::SimulatedAdMediation(std::unique_ptr<AdPresenter> _presenter)
    : m_Presenter(_presenter ? std::move(_presenter) : std::make_unique<HeadlessAdPresenter>()),
      m_Alive(std::make_shared<bool>(true)), m_InitPlan(Plan("init")), m_RewardedPlan(Plan("load_rewarded")),
      m_InterstitialPlan(Plan("load_interstitial")), m_BannerPlan(Plan("load_banner"))
{
    const nlohmann::json& section = ServiceSettings::Section(kServiceName);
    // The member's current value goes in as the fallback, and the accepted range is 0 to
    // kMaxRevenueUsd.
    m_RevenueUsd =
        ServiceSettings::NumberIn(section, "revenue_usd", 0.0, kMaxRevenueUsd, m_RevenueUsd, kServiceName);
}

// Destroying m_Alive expires the weak pointers held by queued callbacks, which then do nothing
// instead of touching a dead object.
SimulatedAdMediation::~SimulatedAdMediation() = default;

void SimulatedAdMediation::SetPresenter(std::unique_ptr<AdPresenter> _presenter)
{
    // Null is ignored, so m_Presenter stays usable and Show needn't check it.
    if (_presenter)
        m_Presenter = std::move(_presenter);
}

// Returns a reference because Next advances the plan; taking it from a copy would repeat the same
// response on each load.
ResponsePlan& SimulatedAdMediation::LoadPlan(eAdFormat _format)
{
    switch (_format)
    {
    case eAdFormat::Rewarded:
        return m_RewardedPlan;
    case eAdFormat::Interstitial:
        return m_InterstitialPlan;
    case eAdFormat::Banner:
        break;
    }
    return m_BannerPlan;
}

void SimulatedAdMediation::Record(const char* _event, nlohmann::json _fields) const
{
    ServiceRecorder::Record(eServiceChannel::Services, kServiceName, _event, std::move(_fields));
}

void SimulatedAdMediation::Later(std::function<void()> _callback)
{
    // Uses a default response, so the callback is queued with the default latency and carries no
    // outcome of its own.
    Answer(SimulatedResponse(), std::move(_callback));
}

void SimulatedAdMediation::Answer(const SimulatedResponse& _response, std::function<void()> _callback)
{
    // The callback is dropped for good here, so whatever state the caller set while waiting stays
    // set.
    if (_response.Outcome == eSimulatedOutcome::NeverAnswers)
        return;
    // The weak pointer is checked when the callback runs, not when it is posted, because the
    // service may be destroyed in between.
    auto guarded = [alive = std::weak_ptr<bool>(m_Alive), callback = std::move(_callback)]
    {
        if (!alive.expired())
            callback();
    };
    // A positive millisecond latency wins over the frame count. Otherwise a latency of 3 frames is
    // posted as 2.
    if (_response.LatencyMilliseconds > 0)
        MainThreadQueue::PostAfterMilliseconds(_response.LatencyMilliseconds, std::move(guarded));
    else
        MainThreadQueue::PostAfterFrames(_response.LatencyFrames - 1, std::move(guarded));
}

void SimulatedAdMediation::SetSdkKey(const std::string& _sdkKey)
{
    // Only whether a key was given is kept and recorded, so the key itself never reaches the
    // records.
    m_HasSdkKey = !_sdkKey.empty();
    Record("set_sdk_key", {{"has_key", m_HasSdkKey}});
}

void SimulatedAdMediation::InitializeSdk()
{
    Record("initialize", nlohmann::json::object());
    // Repeated calls are recorded but start nothing while an initialization is pending or done.
    // After a failure both flags are false, so another call draws the next response from the plan;
    // if the plan never answers, m_Initializing stays set.
    if (m_Initializing || m_Initialized)
        return;
    m_Initializing = true;
    const SimulatedResponse response = m_InitPlan.Next();
    Answer(response,
           [this, response]
           {
               m_Initializing = false;
               if (response.Outcome == eSimulatedOutcome::Fails)
               {
                   Record("initialize_failed",
                          {{"code", response.ErrorCode}, {"message", response.ErrorMessage}});
                   return;
               }
               // Set before the event so that handlers already find the SDK initialized.
               m_Initialized = true;
               Record("sdk_initialized", nlohmann::json::object());
               OnSdkInitialized.Invoke();
           });
}

AdInfo SimulatedAdMediation::MakeInfo(eAdFormat _format, const std::string& _adUnitId)
{
    // One counter serves all formats, so creative ids don't repeat within an instance: a rewarded
    // load followed by a banner load gives sim-creative-1 and sim-creative-2. Placement is left
    // unset because it is known only when a fullscreen ad is shown.
    ++m_CreativeCount;
    AdInfo info;
    info.NetworkName = kNetworkName;
    info.RevenueUsd = m_RevenueUsd;
    info.AdUnitId = _adUnitId;
    info.CreativeId = fmt::format("sim-creative-{0}", m_CreativeCount);
    info.NetworkPlacement = fmt::format("sim-{0}", ToString(_format));
    return info;
}

// Looks up without creating an entry, unlike the operator[] in Load. Null means the unit was never
// loaded, or was a banner since destroyed.
const SimulatedAdMediation::Unit* SimulatedAdMediation::FindUnit(eAdFormat _format,
                                                                 const std::string& _adUnitId) const
{
    auto it = m_Units.find({_format, _adUnitId});
    return it == m_Units.end() ? nullptr : &it->second;
}

bool SimulatedAdMediation::IsReady(eAdFormat _format, const std::string& _adUnitId) const
{
    const Unit* unit = FindUnit(_format, _adUnitId);
    return unit != nullptr && unit->Loaded;
}

// Showing is set by Show, which the public methods here call for fullscreen formats; banners are
// tracked by Visible instead.
bool SimulatedAdMediation::IsShowing(eAdFormat _format) const
{
    for (const auto& [key, unit] : m_Units)
        if (key.first == _format && unit.Showing)
            return true;
    return false;
}

bool SimulatedAdMediation::IsBannerCreated(const std::string& _adUnitId) const
{
    return FindUnit(eAdFormat::Banner, _adUnitId) != nullptr;
}

bool SimulatedAdMediation::IsAnyBannerShowing() const
{
    // A banner counts here only once its load has succeeded, whereas IsBannerVisible reports the
    // requested visibility even before that.
    for (const auto& [key, unit] : m_Units)
        if (key.first == eAdFormat::Banner && unit.Loaded && unit.Visible)
            return true;
    return false;
}

bool SimulatedAdMediation::IsBannerVisible(const std::string& _adUnitId) const
{
    const Unit* unit = FindUnit(eAdFormat::Banner, _adUnitId);
    return unit != nullptr && unit->Visible;
}

FullscreenAdEvents& SimulatedAdMediation::FullscreenEvents(eAdFormat _format)
{
    // Anything other than Interstitial yields the rewarded events, so code that may hold a banner
    // has to branch to Banner before calling this.
    if (_format == eAdFormat::Interstitial)
        return Interstitial;
    return Rewarded;
}

// Starts a load for one unit and reports the outcome later through the events of its format. Each
// started load takes a response from the format's plan.
void SimulatedAdMediation::Load(eAdFormat _format, const std::string& _adUnitId)
{
    Record("load", {{"format", ToString(_format)}});
    Unit& unit = m_Units[{_format, _adUnitId}];
    // A unit that is loading, ready or on screen isn't loaded again and raises no event; only the
    // record shows the call. No response is taken from the plan either.
    if (unit.Loading || unit.Loaded || unit.Showing)
        return;
    unit.Loading = true;
    // The number ties an answer to the load that asked for it. If a banner is created as load 1,
    // destroyed and created again as load 2, the answer to load 1 finds an entry for the same id
    // but a different generation and is dropped.
    unit.Generation = ++m_LoadCount;
    const int generation = unit.Generation;
    const SimulatedResponse response = LoadPlan(_format).Next();
    Answer(response,
           [this, _format, _adUnitId, generation, response]
           {
               auto it = m_Units.find({_format, _adUnitId});
               if (it == m_Units.end() || it->second.Generation != generation)
                   return;
               Unit& answered = it->second;
               // Cleared before any event, so a load-failed handler can call Load for the same
               // unit again at once.
               answered.Loading = false;
               if (response.Outcome == eSimulatedOutcome::Fails)
               {
                   const AdErrorInfo error = LoadError(response);
                   Record("load_failed", ErrorFields(_format, error));
                   if (_format == eAdFormat::Banner)
                       Banner.OnAdLoadFailed.Invoke(_adUnitId, error);
                   else
                       FullscreenEvents(_format).OnAdLoadFailed.Invoke(_adUnitId, error);
                   return;
               }
               answered.Loaded = true;
               answered.Info = MakeInfo(_format, _adUnitId);
               // Copied because a handler may destroy or change the unit while the event is
               // running.
               const AdInfo info = answered.Info;
               Record("loaded", InfoFields(_format, info));
               if (_format == eAdFormat::Banner)
                   Banner.OnAdLoaded.Invoke(_adUnitId, info);
               else
                   FullscreenEvents(_format).OnAdLoaded.Invoke(_adUnitId, info);
           });
}

void SimulatedAdMediation::LoadRewardedAd(const std::string& _adUnitId)
{
    Load(eAdFormat::Rewarded, _adUnitId);
}

bool SimulatedAdMediation::IsRewardedAdReady(const std::string& _adUnitId) const
{
    return IsReady(eAdFormat::Rewarded, _adUnitId);
}

void SimulatedAdMediation::ShowRewardedAd(const std::string& _adUnitId, const std::string& _placement,
                                          const std::string&)
{
    Show(eAdFormat::Rewarded, _adUnitId, _placement);
}

void SimulatedAdMediation::LoadInterstitial(const std::string& _adUnitId)
{
    Load(eAdFormat::Interstitial, _adUnitId);
}

bool SimulatedAdMediation::IsInterstitialReady(const std::string& _adUnitId) const
{
    return IsReady(eAdFormat::Interstitial, _adUnitId);
}

void SimulatedAdMediation::ShowInterstitial(const std::string& _adUnitId, const std::string& _placement,
                                            const std::string&)
{
    Show(eAdFormat::Interstitial, _adUnitId, _placement);
}

void SimulatedAdMediation::Show(eAdFormat _format, const std::string& _adUnitId,
                                const std::string& _placement)
{
    Record("show", {{"format", ToString(_format)}, {"placement", _placement}});
    auto it = m_Units.find({_format, _adUnitId});
    if (it == m_Units.end() || !it->second.Loaded)
    {
        // Showing an ad that isn't loaded is answered with a display failure, also through the
        // queue, so the caller handles it like other failures. The info holds only the unit id and
        // placement, as no creative exists.
        const AdErrorInfo error{AdErrorCode::FullscreenAdNotReady, "Ad not ready"};
        AdInfo info;
        info.AdUnitId = _adUnitId;
        info.Placement = _placement;
        Later(
            [this, _format, _adUnitId, error, info]
            {
                Record("display_failed", ErrorFields(_format, error));
                FullscreenEvents(_format).OnAdDisplayFailed.Invoke(_adUnitId, error, info);
            });
        return;
    }
    Unit& unit = it->second;
    // One load pays for one showing: a second Show before the next load takes the not-ready path
    // above. Showing also blocks loads of this unit until Finish.
    unit.Loaded = false;
    unit.Showing = true;
    // Stored in the unit before the copy below is taken, so displayed, revenue, click and hidden
    // reports all carry this placement.
    unit.Info.Placement = _placement;

    AdPresentation presentation;
    presentation.Format = _format;
    presentation.Placement = _placement;
    // The presenter may call this inside Present, so the events are deferred. Revenue follows the
    // displayed event directly, once per showing.
    presentation.Shown = [this, _format, _adUnitId, info = unit.Info]
    {
        Later(
            [this, _format, _adUnitId, info]
            {
                Record("displayed", InfoFields(_format, info));
                FullscreenEvents(_format).OnAdDisplayed.Invoke(_adUnitId, info);
                Record("revenue_paid", InfoFields(_format, info));
                FullscreenEvents(_format).OnAdRevenuePaid.Invoke(_adUnitId, info);
            });
    };
    presentation.Finished =
        [this, alive = std::weak_ptr<bool>(m_Alive), _format, _adUnitId](eAdViewResult _result)
    {
        // The presenter's callback can outlive the service, so the token is checked before Later
        // uses this; Later then guards the second wait as well.
        if (!alive.expired())
            Later([this, _format, _adUnitId, _result] { Finish(_format, _adUnitId, _result); });
    };
    m_Presenter->Present(std::move(presentation));
}

// Ends a showing and raises its closing events. A completed rewarded ad gives the reward first and
// then hidden, an early close gives hidden only, and a display failure gives its own event without
// hidden.
void SimulatedAdMediation::Finish(eAdFormat _format, const std::string& _adUnitId, eAdViewResult _result)
{
    auto it = m_Units.find({_format, _adUnitId});
    // A second result for the same showing is ignored, so a reward can't be granted twice for it.
    if (it == m_Units.end() || !it->second.Showing)
        return;
    // Cleared before the events so that a hidden or failed handler can load the next ad for this
    // unit straight away.
    it->second.Showing = false;
    const AdInfo info = it->second.Info;
    FullscreenAdEvents& events = FullscreenEvents(_format);
    switch (_result)
    {
    case eAdViewResult::DisplayFailed:
    {
        const AdErrorInfo error{AdErrorCode::DisplayFailed, "Ad display failed"};
        Record("display_failed", ErrorFields(_format, error));
        events.OnAdDisplayFailed.Invoke(_adUnitId, error, info);
        return;
    }
    case eAdViewResult::Completed:
        if (_format == eAdFormat::Rewarded)
        {
            const AdReward reward{"Reward", 1};
            Record("reward_received", InfoFields(_format, info));
            Rewarded.OnAdReceivedReward.Invoke(_adUnitId, reward, info);
        }
        break;
    case eAdViewResult::ClosedEarly:
        break;
    }
    nlohmann::json fields = InfoFields(_format, info);
    fields["result"] = ToString(_result);
    Record("hidden", std::move(fields));
    events.OnAdHidden.Invoke(_adUnitId, info);
}

void SimulatedAdMediation::ClickAd(eAdFormat _format)
{
    // Clicks the first matching ad only: a fullscreen one that is showing, or a banner set
    // visible. With nothing matching, there is neither record nor event.
    for (auto& [key, unit] : m_Units)
    {
        if (key.first != _format || !(unit.Showing || (_format == eAdFormat::Banner && unit.Visible)))
            continue;
        Record("clicked", InfoFields(_format, unit.Info));
        // Key and info are copied because a handler may erase the unit; the return afterwards
        // keeps the loop from using its iterator again.
        const std::string adUnitId = key.second;
        const AdInfo info = unit.Info;
        if (_format == eAdFormat::Banner)
            Banner.OnAdClicked.Invoke(adUnitId, info);
        else
            FullscreenEvents(_format).OnAdClicked.Invoke(adUnitId, info);
        return;
    }
}

void SimulatedAdMediation::CreateBanner(const std::string& _adUnitId, eBannerPosition _position,
                                        const AdColor& _background)
{
    Record("banner_create",
           {{"position", _position == eBannerPosition::BottomCenter ? "bottom_center" : "top_center"},
            {"background", {_background.R, _background.G, _background.B, _background.A}}});
    // The entry made by the first load marks the banner as created, so repeated calls don't load
    // again, even after a failed load, until DestroyBanner removes it.
    if (IsBannerCreated(_adUnitId))
        return;
    Load(eAdFormat::Banner, _adUnitId);
}

void SimulatedAdMediation::ShowBanner(const std::string& _adUnitId)
{
    Record("banner_show", nlohmann::json::object());
    auto it = m_Units.find({eAdFormat::Banner, _adUnitId});
    // A banner must be created first, and showing one that is already visible doesn't count as
    // another impression.
    if (it == m_Units.end() || it->second.Visible)
        return;
    it->second.Visible = true;
    if (!it->second.Loaded)
        return;
    // One impression per showing.
    const AdInfo info = it->second.Info;
    Later(
        [this, _adUnitId, info]
        {
            // The banner may have been hidden or destroyed while this waited in the queue, and
            // then no revenue is reported.
            if (!IsBannerVisible(_adUnitId))
                return;
            Record("revenue_paid", InfoFields(eAdFormat::Banner, info));
            Banner.OnAdRevenuePaid.Invoke(_adUnitId, info);
        });
}

void SimulatedAdMediation::HideBanner(const std::string& _adUnitId)
{
    Record("banner_hide", nlohmann::json::object());
    auto it = m_Units.find({eAdFormat::Banner, _adUnitId});
    if (it != m_Units.end())
        it->second.Visible = false;
}

void SimulatedAdMediation::DestroyBanner(const std::string& _adUnitId)
{
    Record("banner_destroy", nlohmann::json::object());
    // Erasing the entry also cancels a pending load in effect, since its answer no longer finds
    // the unit, and lets CreateBanner start over.
    m_Units.erase({eAdFormat::Banner, _adUnitId});
}

void SimulatedAdMediation::ExpandBanner(const std::string& _adUnitId)
{
    const Unit* unit = FindUnit(eAdFormat::Banner, _adUnitId);
    if (unit == nullptr || !unit->Visible)
        return;
    // Taken by value before the event, because unit points into m_Units and a handler may destroy
    // the banner.
    const AdInfo info = unit->Info;
    Record("expanded", InfoFields(eAdFormat::Banner, info));
    Banner.OnAdExpanded.Invoke(_adUnitId, info);
}

void SimulatedAdMediation::CollapseBanner(const std::string& _adUnitId)
{
    const Unit* unit = FindUnit(eAdFormat::Banner, _adUnitId);
    if (unit == nullptr || !unit->Visible)
        return;
    const AdInfo info = unit->Info;
    Record("collapsed", InfoFields(eAdFormat::Banner, info));
    Banner.OnAdCollapsed.Invoke(_adUnitId, info);
}

void SimulatedAdMediation::ShowMediationDebugger()
{
    Record("mediation_debugger", nlohmann::json::object());
    Engine::Debug::Log(
        "ads: mediation debugger (simulated): no networks, every ad comes from the simulation");
}

} // namespace Platform::Ads
