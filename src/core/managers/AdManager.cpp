#include "core/managers/AdManager.h"

namespace QF::Core::Managers
{

void AdManager::DestroyBanner()
{
    m_IsBannerLoaded = false;
    ActionBannerDestroyed.Invoke();
}

} // namespace QF::Core::Managers
