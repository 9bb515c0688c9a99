#pragma once

#include <platform/ads/AdPresenter.h>

namespace Hotel::Services
{

// Full-screen ads on the desktop: a window overlay naming the placement, with a countdown and a close button.
// The ad completes when the countdown ends; closing it earlier earns nothing. An overlay destroyed before
// either (its scene unloaded) ends the ad as closed early, so the ad service always hears how it ended.
class AdOverlayPresenter final : public Platform::Ads::AdPresenter
{
public:
    static constexpr float kDefaultSeconds = 5.0f;

    explicit AdOverlayPresenter(float _seconds = kDefaultSeconds);

    void Present(Platform::Ads::AdPresentation _presentation) override;

private:
    float m_Seconds;
};

} // namespace Hotel::Services
