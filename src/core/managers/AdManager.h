#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>

#include <string_view>

namespace QF::Core::Managers
{

// Rewarded ads, interstitials and the banner. For now only the banner's removal.
class AdManager : public SingletonManager<AdManager>
{
public:
    static constexpr std::string_view LOG_KEY = "AdManager";

    Engine::Event<> ActionBannerDestroyed;

    // Removes the banner at once.
    void DestroyBanner();
    bool IsBannerLoaded() const { return m_IsBannerLoaded; }

private:
    bool m_IsBannerLoaded = false;
};

} // namespace QF::Core::Managers
