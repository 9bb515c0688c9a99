#pragma once

#include <engine/Event.h>

#include <functional>

namespace QF::UI::Core::Components
{

class UISafeArea;

// The ad banner as the window bases see it, kept out of their headers.
class WindowBanner
{
public:
    WindowBanner() = delete;

    // The ad manager reports a loaded banner; no ad manager counts as no banner.
    static bool IsBannerLoaded();
    // When the window's banner flag is set and there is an ad manager: `_update` now, then on every banner
    // load, and `_restore` on every banner destroy, for as long as the connections live.
    static void Follow(Engine::Connections& _connections, bool _bannerFlag,
                       const std::function<void()>& _update, std::function<void()> _restore);
    // No band.
    static void Restore(UISafeArea* _safeArea);
    // The band: BandHeight() while a banner is loaded and both flags are set, else 0.
    static void Apply(UISafeArea& _safeArea, bool _bannerFlag, bool _safeZoneActive);
    // BANNER_HEIGHT on this screen, in pixels: the banner keeps its share of the screen's height.
    static float BandHeight();
};

} // namespace QF::UI::Core::Components
