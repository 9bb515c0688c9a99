#pragma once

#include <functional>
#include <string>

namespace Platform::Ads
{

enum class eAdFormat
{
    Rewarded,
    Interstitial,
    Banner,
};

// How a full-screen ad ended.
enum class eAdViewResult
{
    Completed,     // watched to the end
    ClosedEarly,   // closed before the end: no reward
    DisplayFailed, // never appeared
};

// One full-screen ad to put in front of the player.
struct AdPresentation
{
    eAdFormat Format = eAdFormat::Rewarded;
    std::string Placement;
    // Called once when the ad appears (not for a display failure), then Finished once.
    std::function<void()> Shown;
    std::function<void(eAdViewResult)> Finished;
};

// Puts full-screen ads in front of the player: a window overlay on the desktop, a configured answer headless.
class AdPresenter
{
public:
    virtual ~AdPresenter() = default;
    virtual void Present(AdPresentation _presentation) = 0;
};

const char* ToString(eAdFormat _format);
const char* ToString(eAdViewResult _result);

} // namespace Platform::Ads
