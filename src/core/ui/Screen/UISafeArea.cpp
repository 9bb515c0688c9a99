/*
 * Turns the device's safe area in pixels into anchors as fractions of the screen, cut to the
 * configured ranges. An axis that is switched off spans the whole screen.
 */
#include "core/ui/Screen/UISafeArea.h"

#include <engine/Input.h>
#include <engine/ui/RectTransform.h>

#include <algorithm>

namespace QF::UI::Core::Components
{

void UISafeArea::UpdateSafeArea()
{
    if (!cachedRectTransformSet)
    {
        cachedRectTransform = &rectTransform();
        cachedRectTransformSet = true;
    }
    Engine::UI::RectTransform* rect = cachedRectTransform.Get();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // A screen without a size would mean dividing by zero below, so the anchors stay as they are.
    if (rect == nullptr || width <= 0.0f || height <= 0.0f)
        return;
    const Engine::ScreenArea area = Engine::Screen::safeArea();

    float left = 0.0f;
    float right = width;
    if (horizontal)
    {
        left = std::max(area.x, horizontalRange.x * width);
        right = std::min(area.x + area.width, horizontalRange.y * width);
    }
    float bottom = 0.0f;
    float top = height;
    if (vertical)
    {
        // With a height of 1920, a safe area starting at 60, a band of 168 and a range from 0,
        // bottom is 228 and the anchor 0.11875.
        bottom = std::max(area.y + bannerHeight, verticalRange.x * height);
        top = std::min(area.y + area.height, verticalRange.y * height);
    }
    rect->SetAnchorMin({left / width, bottom / height});
    rect->SetAnchorMax({right / width, top / height});
}

} // namespace QF::UI::Core::Components
