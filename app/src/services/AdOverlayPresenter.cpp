/*
 * Shows a full-screen ad as an overlay built from scratch for each presentation, and reports its
 * result through the presentation's Finished callback. Present builds the canvas, calls Shown,
 * then hands the presentation to a component on the root object. That component counts down each
 * frame until the time runs out, the close button is clicked or the object is destroyed. All three
 * ways out pass through Report, which lets the callback run only once.
 */
#include "services/AdOverlayPresenter.h"

#include <engine/Component.h>
#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Hotel::Services
{
namespace
{

using namespace Engine;

constexpr int kOverlaySortingOrder = 30000;
constexpr float kCloseSize = 96.0f;
constexpr float kCloseInset = 24.0f;
constexpr int kLeftMouseButton = 0;
constexpr UI::Color kBackground{0.05f, 0.05f, 0.08f, 0.94f};
constexpr UI::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr UI::Color kCloseColor{0.35f, 0.35f, 0.4f, 1.0f};

UI::RectTransform& Stretched(const char* _name, GameObject& _parent)
{
    // Anchors from corner to corner with a zero size delta make the child fill its parent.
    UI::RectTransform& rect = UI::RectTransform::CreateObject(_name, &_parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

UI::Text& Label(UI::RectTransform& _rect, std::string _text, int _size, UI::eTextAnchor _alignment)
{
    UI::Text& text = *_rect.gameObject().AddComponent<UI::Text>();
    text.SetText(std::move(_text));
    text.SetFontSize(_size);
    text.SetColor(kTextColor);
    text.SetAlignment(_alignment);
    return text;
}

// Counts the ad down in real time and ends it once.
class AdOverlay final : public Component
{
public:
    // The text and the close button are children of this component's own object, so the plain
    // pointers rely on that tree staying whole while the ad runs.
    void Begin(Platform::Ads::AdPresentation _presentation, float _seconds, UI::Text& _countdown,
               UI::RectTransform& _close)
    {
        m_Presentation = std::move(_presentation);
        m_Remaining = _seconds;
        m_Countdown = &_countdown;
        m_Close = &_close;
        ShowRemaining();
    }

protected:
    void OnFrame() override
    {
        // A frame that still arrives after the end must neither count on nor end the ad again.
        if (m_Ended)
            return;
        // The click is tested before the countdown, so a click on the very frame that would finish
        // the ad still counts as closed early.
        if (Input::GetMouseButtonDown(kLeftMouseButton) &&
            UI::RectTransformUtility::RectangleContainsScreenPoint(*m_Close, Input::mousePosition(), nullptr))
        {
            End(Platform::Ads::eAdViewResult::ClosedEarly);
            return;
        }
        m_Remaining -= Time::unscaledDeltaTime();
        if (m_Remaining <= 0.0f)
            End(Platform::Ads::eAdViewResult::Completed);
        else
            ShowRemaining();
    }

    void OnDestroyed() override
    {
        // After End the result is already out, so only an overlay destroyed from elsewhere reports
        // here.
        if (!m_Ended)
            Report(Platform::Ads::eAdViewResult::ClosedEarly);
    }

private:
    void ShowRemaining()
    {
        // Rounds up, so 4.2 s left reads as 5 and the text stays at 1 until the time is over.
        m_Countdown->SetText(
            fmt::format("Reward in {0} s", static_cast<int>(std::ceil(std::max(0.0f, m_Remaining)))));
    }

    void End(Platform::Ads::eAdViewResult _result)
    {
        Report(_result);
        GameObject::Destroy(&gameObject());
    }

    void Report(Platform::Ads::eAdViewResult _result)
    {
        // Set before the callback runs, so a callback that destroys the overlay does not cause a
        // second report. The exchange also empties the stored callback, and an unset one is
        // skipped.
        m_Ended = true;
        if (auto finished = std::exchange(m_Presentation.Finished, {}))
            finished(_result);
    }

    Platform::Ads::AdPresentation m_Presentation;
    float m_Remaining = 0.0f;
    UI::Text* m_Countdown = nullptr;
    UI::RectTransform* m_Close = nullptr;
    bool m_Ended = false;
};

} // namespace

// A negative duration becomes 0, and such an ad completes on its first frame unless that frame
// brings a click on the close button.
AdOverlayPresenter::AdOverlayPresenter(float _seconds) : m_Seconds(std::max(0.0f, _seconds)) {}

void AdOverlayPresenter::Present(Platform::Ads::AdPresentation _presentation)
{
    UI::RectTransform& root = UI::RectTransform::CreateObject("AdOverlay");
    UI::Canvas& canvas = *root.gameObject().AddComponent<UI::Canvas>();
    canvas.SetRenderMode(UI::eRenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(kOverlaySortingOrder);

    Stretched("Background", root.gameObject()).gameObject().AddComponent<UI::Image>()->SetColor(kBackground);
    Label(Stretched("Placement", root.gameObject()), fmt::format("AD: {0}", _presentation.Placement), 48,
          UI::eTextAnchor::MiddleCenter);
    UI::Text& countdown =
        Label(Stretched("Countdown", root.gameObject()), {}, 32, UI::eTextAnchor::LowerCenter);

    UI::RectTransform& close = UI::RectTransform::CreateObject("Close", &root.gameObject());
    close.SetAnchors({1, 1}, {1, 1});
    close.SetPivot({1, 1});
    close.SetSizeDelta({kCloseSize, kCloseSize});
    // With the pivot in the same corner as the anchors, the button spans 24 to 120 units in from
    // both edges.
    close.SetAnchoredPosition({-kCloseInset, -kCloseInset});
    close.gameObject().AddComponent<UI::Image>()->SetColor(kCloseColor);
    Label(Stretched("Label", close.gameObject()), "X", 48, UI::eTextAnchor::MiddleCenter);

    // Shown runs once the overlay's parts exist, and before the move below empties the
    // presentation.
    if (_presentation.Shown)
        _presentation.Shown();
    root.gameObject().AddComponent<AdOverlay>()->Begin(std::move(_presentation), m_Seconds, countdown, close);
}

} // namespace Hotel::Services
