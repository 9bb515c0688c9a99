#pragma once

#include "platform/ads/AdPresenter.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>

namespace Platform::Ads
{

// Answers every ad as configured, a few frames later: the scripted results first, then the default.
class HeadlessAdPresenter final : public AdPresenter
{
public:
    // Reads {"default": "completed"|"closed_early"|"display_failed", "script": [...], "frames": n} from the
    // "show" entry of the "ads" settings; a malformed entry is logged and the defaults stay.
    HeadlessAdPresenter();

    void Present(AdPresentation _presentation) override;

    void SetDefault(eAdViewResult _result) { m_Default = _result; }
    void Script(eAdViewResult _result) { m_Script.push_back(_result); }
    // Frames the ad stays up (at least 1).
    void SetFrames(int _frames);
    // No answer at all: the ad stays up for ever (for tests of waits).
    void SetNeverAnswers(bool _never) { m_NeverAnswers = _never; }

    static eAdViewResult ResultFromString(const std::string& _text);

private:
    void Configure(const nlohmann::json& _show);
    eAdViewResult Next();

    eAdViewResult m_Default = eAdViewResult::Completed;
    std::deque<eAdViewResult> m_Script;
    int m_Frames = 1;
    bool m_NeverAnswers = false;
};

} // namespace Platform::Ads
