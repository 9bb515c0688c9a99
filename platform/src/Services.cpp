/*
 * Puts the platform services back to a fresh state between tests. The main thread queue, settings
 * and records are emptied first, then each listed service drops its instance or state. The ad
 * service is rebuilt lazily and reads its settings in its constructor, so a test must fill in
 * settings before first using it.
 */
#include "platform/Services.h"

#include "platform/ads/AdMediation.h"
#include "platform/analytics/AppAnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/GameEventsService.h"
#include "platform/analytics/SocialAppEvents.h"
#include "platform/browser/Browser.h"
#include "platform/cloud/CloudKeyValueStore.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceRecorder.h"
#include "platform/core/ServiceSettings.h"
#include "platform/dialog/AlertDialog.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/store/PurchaseStore.h"

namespace Platform
{

void ResetServicesForTests()
{
    MainThreadQueue::Clear();
    MainThreadQueue::Install();
    ServiceSettings::Clear();
    ServiceRecorder::Clear();
    Ads::AdMediation::Reset();
    AppAnalyticsService::Reset();
    AttributionService::Reset();
    GameEventsService::Reset();
    SocialAppEvents::Reset();
    CloudKeyValueStore::ResetInstance();
    LocalNotifications::Reset();
    Store::PurchaseStore::Reset();
    AlertDialog::Reset();
    Browser::Reset();
}

} // namespace Platform
