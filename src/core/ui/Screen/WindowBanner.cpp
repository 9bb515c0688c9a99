#include "core/ui/Screen/WindowBanner.h"

#include "core/managers/AdManager.h"
#include "core/ui/Screen/UISafeArea.h"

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
    _safeArea.SetBannerHeight(IsBannerLoaded() && _bannerFlag && _safeZoneActive ? BANNER_HEIGHT : 0.0f);
}

} // namespace QF::UI::Core::Components
