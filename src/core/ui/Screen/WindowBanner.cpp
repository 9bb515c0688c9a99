/*
 * Links the ad manager's banner events to a window's safe area. Follow subscribes the window's
 * callbacks, Apply sets or clears the band from the current state, and Restore clears it.
 */
#include "core/ui/Screen/WindowBanner.h"

#include "core/managers/AdManager.h"
#include "core/ui/Screen/UISafeArea.h"

#include <engine/Input.h>

namespace QF::UI::Core::Components
{

bool WindowBanner::IsBannerLoaded()
{
    const auto* ads = QF::Core::Managers::AdManager::Instance();
    return ads != nullptr && ads->IsBannerLoaded();
}

void WindowBanner::Follow(Engine::Connections& _connections, bool _bannerFlag,
                          const std::function<void()>& _update, std::function<void()> _restore)
{
    auto* ads = QF::Core::Managers::AdManager::Instance();
    if (!_bannerFlag || ads == nullptr)
        return;
    // The loaded event may have been raised before this window subscribed, so the current state is
    // applied first.
    _update();
    _connections += ads->ActionBannerLoaded.Connect(_update);
    _connections += ads->ActionBannerDestroyed.Connect(std::move(_restore));
}

void WindowBanner::Restore(UISafeArea* _safeArea)
{
    if (_safeArea != nullptr)
        _safeArea->SetBannerHeight(0.0f);
}

void WindowBanner::Apply(UISafeArea& _safeArea, bool _bannerFlag, bool _safeZoneActive)
{
    _safeArea.SetBannerHeight(IsBannerLoaded() && _bannerFlag && _safeZoneActive ? BandHeight() : 0.0f);
}

float WindowBanner::BandHeight()
{
    const int height = Engine::Screen::height();
    // The band scales with the screen: a height of 2400 gives 168 * 2400 / 1920 = 210 pixels.
    // Without a known height the unscaled 168 is used.
    return height > 0 ? BANNER_HEIGHT * static_cast<float>(height) / BANNER_REFERENCE_HEIGHT : BANNER_HEIGHT;
}

} // namespace QF::UI::Core::Components
