/*
 * Polls the ad simulation once per late frame and mirrors its banner state onto a strip along the
 * screen's bottom edge. The strip's canvas is built on the first frame a banner shows, then kept
 * and switched on or off, so a run without banners never creates it.
 */
#include "services/AdBannerStrip.h"

#include "core/ui/Screen/UISafeArea.h"
#include "game/kit/Node.h"
#include "game/kit/Style.h"

#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <platform/ads/AdMediation.h>
#include <platform/ads/SimulatedAdMediation.h>

namespace Hotel::Services
{
namespace
{

namespace Style = QF::Game::Kit::Style;

// Above the splash and the windows, below full-screen ads and the alert dialog.
constexpr int kStripSortingOrder = 20000;
constexpr float kTopLine = 4.0f;

bool BannerShowing()
{
    // A null simulation counts as no banner showing, which hides a strip built earlier.
    const Platform::Ads::SimulatedAdMediation* ads = Platform::Ads::AdMediation::Simulation();
    return ads != nullptr && ads->IsAnyBannerShowing();
}

} // namespace

void AdBannerStrip::OnLateFrame()
{
    const bool showing = BannerShowing();
    if (showing && !m_Strip)
        Build();
    // Before the first banner there is no strip to switch. The comparison with activeSelf limits
    // SetActive to frames where the state differs.
    if (Engine::GameObject* strip = m_Strip.Get(); strip != nullptr && strip->activeSelf() != showing)
        strip->SetActive(showing);
}

void AdBannerStrip::Build()
{
    namespace Kit = QF::Game::Kit;
    Kit::Node canvas = Kit::Node::Create("AdBanner", &gameObject());
    auto& component = canvas.Add<Engine::UI::Canvas>();
    component.SetRenderMode(Engine::UI::eRenderMode::ScreenSpaceOverlay);
    component.SetSortingOrder(kStripSortingOrder);
    auto& scaler = canvas.Add<Engine::UI::CanvasScaler>();
    scaler.SetUiScaleMode(Engine::UI::eScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({Style::kReferenceWidth, Style::kReferenceHeight});

    // The band of the reference screen's height, which the canvas scales as the windows' band is scaled.
    Kit::Node strip = canvas.Child("Strip").Bottom(QF::UI::Core::Components::BANNER_HEIGHT);
    strip.Image("ui/white", Style::kDisabled);
    strip.Child("Line").Top(kTopLine).Image("ui/white", Style::kTextOnLight);
    strip.Child("Label").Label(kLabel, Style::kBodyText, Style::kTextOnLight,
                               Engine::UI::eTextAnchor::MiddleCenter, true);
    // The handle holds the canvas object, so one SetActive covers the band, its line and its
    // label.
    m_Strip = &canvas.Object();
}

} // namespace Hotel::Services
