#pragma once

#include "platform/analytics/AttributionService.h"

namespace Platform
{

// The attribution service of desktop and headless runs: records every call (the app token only as present or
// not). Tracking before InitSdk is recorded too, marked as such.
class SimulatedAttribution : public AttributionService
{
public:
    void InitSdk(const AttributionConfig& _config) override;
    bool IsInitialized() const override { return m_IsInitialized; }
    void TrackEvent(const AttributionEvent& _event) override;
    void TrackAdRevenue(const AttributionAdRevenue& _adRevenue) override;

private:
    bool m_IsInitialized = false;
};

} // namespace Platform
