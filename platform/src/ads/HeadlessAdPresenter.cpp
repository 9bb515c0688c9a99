/*
 * Plays ads without drawing anything: each presentation gets a result from configuration and
 * reports it through the main thread queue. The constructor reads the "show" entry of the "ads"
 * settings, Present takes the next scripted result or the default, and the finish callback follows
 * after the configured number of frames. The text names used in settings are the ones ToString
 * produces, so parsing and printing share one table.
 */
#include "platform/ads/HeadlessAdPresenter.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceSettings.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Platform::Ads
{

const char* ToString(eAdFormat _format)
{
    switch (_format)
    {
    case eAdFormat::Rewarded:
        return "rewarded";
    case eAdFormat::Interstitial:
        return "interstitial";
    case eAdFormat::Banner:
        return "banner";
    }
    return "unknown";
}

const char* ToString(eAdViewResult _result)
{
    switch (_result)
    {
    case eAdViewResult::Completed:
        return "completed";
    case eAdViewResult::ClosedEarly:
        return "closed_early";
    case eAdViewResult::DisplayFailed:
        return "display_failed";
    }
    return "unknown";
}

eAdViewResult HeadlessAdPresenter::ResultFromString(const std::string& _text)
{
    // Compares against ToString instead of keeping a second list of names. A new result must be
    // added to this list too, or settings can't name it.
    for (eAdViewResult result :
         {eAdViewResult::Completed, eAdViewResult::ClosedEarly, eAdViewResult::DisplayFailed})
        if (_text == ToString(result))
            return result;
    throw std::invalid_argument(fmt::format("unknown ad result \"{0}\"", _text));
}

HeadlessAdPresenter::HeadlessAdPresenter()
{
    const nlohmann::json& section = ServiceSettings::Section("ads");
    auto it = section.find("show");
    if (it == section.end())
        return;
    try
    {
        Configure(*it);
    }
    catch (const std::exception& _error)
    {
        // Configure may have applied some keys before it threw, for example half of a script, so
        // default, script and frame count are put back here. Wrong JSON types end up here too,
        // since the library's exceptions derive from std::exception.
        Engine::Debug::LogError(fmt::format("ads: \"show\" setting ignored: {0}", _error.what()));
        m_Default = eAdViewResult::Completed;
        m_Script.clear();
        m_Frames = 1;
    }
}

void HeadlessAdPresenter::Configure(const nlohmann::json& _show)
{
    if (_show.is_string())
    {
        // The short form, such as "show": "closed_early", sets the default only and leaves script
        // and frames as they are.
        m_Default = ResultFromString(_show.get<std::string>());
        return;
    }
    if (!_show.is_object())
        throw std::invalid_argument("\"show\" must be a text or an object");
    if (auto it = _show.find("default"); it != _show.end())
        m_Default = ResultFromString(it->get<std::string>());
    if (auto it = _show.find("script"); it != _show.end())
    {
        if (!it->is_array())
            throw std::invalid_argument("\"script\" must be an array");
        for (const nlohmann::json& step : *it)
            m_Script.push_back(ResultFromString(step.get<std::string>()));
    }
    m_NeverAnswers = _show.value("never", false);
    if (auto it = _show.find("frames"); it != _show.end())
    {
        const std::optional<int> frames = ServiceSettings::WholeNumberIn(*it, 1);
        if (!frames)
            throw std::invalid_argument(
                fmt::format("\"frames\" must be {0}, not {1}",
                            ServiceSettings::WholeRangeText(1, std::numeric_limits<int>::max()), it->dump()));
        SetFrames(*frames);
    }
}

void HeadlessAdPresenter::SetFrames(int _frames)
{
    // The lower bound of one keeps the m_Frames - 1 in Present from going negative; SetFrames(0)
    // acts as SetFrames(1).
    m_Frames = std::max(1, _frames);
}

eAdViewResult HeadlessAdPresenter::Next()
{
    // Script entries are used up one per presentation. With script ["closed_early", "completed"]
    // and default "display_failed", the first two ads give the scripted results and every later
    // one fails to display.
    if (m_Script.empty())
        return m_Default;
    const eAdViewResult next = m_Script.front();
    m_Script.pop_front();
    return next;
}

void HeadlessAdPresenter::Present(AdPresentation _presentation)
{
    // Neither callback runs in this mode and no script entry is consumed, so the caller's ad stays
    // in its showing state.
    if (m_NeverAnswers)
        return;
    const eAdViewResult result = Next();
    // Shown is called synchronously and before the finish is queued, and is left out when the
    // display is meant to fail.
    if (result != eAdViewResult::DisplayFailed && _presentation.Shown)
        _presentation.Shown();
    // The lambda holds the callback and the result by value and not the presenter, so the ad still
    // finishes if the presenter is replaced meanwhile. One frame is posted as a delay of 0, three
    // frames as 2.
    MainThreadQueue::PostAfterFrames(m_Frames - 1,
                                     [finished = std::move(_presentation.Finished), result]
                                     {
                                         if (finished)
                                             finished(result);
                                     });
}

} // namespace Platform::Ads
