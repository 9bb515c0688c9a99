/*
 * Builds a small UI scene in code for the SDL tests. An event system comes first, then a canvas
 * with a panel of title, button, icons and bar, and below it a scroll view with a list. Layout
 * constants are screen pixels: Place positions the fixed parts from screen rects, while the list
 * and labels use anchors and convert by kUnitsPerPixel themselves. The returned struct points at
 * the canvas, button and scroll view, which belong to the scene.
 */
#include "UiSample.h"

#include "SampleParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace EngineSdlTests
{
namespace
{

using namespace Engine;
using namespace Engine::UI;

// The list inside the scroll view: rows stacked down from the content's top edge.
RectTransform& BuildList(RectTransform& _viewport)
{
    RectTransform& content = RectTransform::CreateObject("Content", &_viewport.gameObject());
    // Anchored along the viewport's top edge with the pivot at the top, so the content keeps the
    // viewport's width and grows downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    const float step = UiSample::kRowHeight + UiSample::kRowGap;
    // 12 rows of 60 + 5 make 780 screen pixels against a viewport of 420, which leaves 360 to
    // scroll.
    content.SetSizeDelta({0, step * UiSample::kRows * kUnitsPerPixel});
    content.SetAnchoredPosition({0, 0});
    for (int i = 0; i < UiSample::kRows; ++i)
    {
        RectTransform& row = RectTransform::CreateObject(fmt::format("Row{}", i), &content.gameObject());
        row.SetAnchors({0, 1}, {1, 1});
        row.SetPivot({0.5f, 1});
        // Negative y goes down from the content's top: row 0 at 0, row 1 at -65, row 11 at -715.
        row.SetAnchoredPosition({0, -step * static_cast<float>(i) * kUnitsPerPixel});
        // With stretched anchors the width is relative to the parent: 20 pixels narrower, or 10 on
        // each side of the centred pivot.
        row.SetSizeDelta({-20 * kUnitsPerPixel, UiSample::kRowHeight * kUnitsPerPixel});
        AddImage(row, "ui/panel", UiSample::kRowColors[i % 2]);
        RectTransform& label = RectTransform::CreateObject("Label", &row.gameObject());
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({-30 * kUnitsPerPixel, 0});
        AddText(label, fmt::format("Room {}", 101 + i), 22, UiSample::kTitleColor, eTextAnchor::MiddleLeft);
    }
    return content;
}

} // namespace

void SampleButton::OnPointerClick(PointerEventData&)
{
    ++clicks;
}

UiSample UiSample::Build()
{
    UiSample sample;
    // Not kept in the sample: the object stays in the scene, where pointer input needs it.
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    events->AddComponent<InputModule>();

    RectTransform& root = RectTransform::CreateObject("SampleCanvas");
    sample.canvas = &root.gameObject();
    sample.canvas->AddComponent<Canvas>();
    sample.canvas->AddComponent<CanvasScaler>();
    sample.canvas->AddComponent<GraphicRaycaster>();

    RectTransform& panel = Place("Panel", *sample.canvas, kPanel);
    AddImage(panel, "ui/panel", kPanelColor);
    // Child rects are screen pixels too, so the parent's corner is passed along with them. This
    // one starts 20 pixels inside the panel's left edge at 30.
    RectTransform& title = Place("Title", panel.gameObject(), {50, 870, 440, 50}, kPanel.min());
    // The tag's colour has to stay equal to kTagColor.
    AddText(title, "Hotel <color=#D04020>Sample</color>", 36, kTitleColor, eTextAnchor::MiddleCenter);

    RectTransform& button = Place("Button", panel.gameObject(), kButton, kPanel.min());
    AddImage(button, "ui/button", kButtonColor);
    sample.button = button.gameObject().AddComponent<SampleButton>();
    RectTransform& label = RectTransform::CreateObject("Label", &button.gameObject());
    label.SetAnchors({0, 0}, {1, 1});
    // A zero size delta on stretched anchors makes the label exactly as large as the button.
    label.SetSizeDelta({0, 0});
    AddText(label, "Tap", 28, {1, 1, 1, 1}, eTextAnchor::MiddleCenter);

    // The last key is not a named sprite, so the row also shows a generic icon with its letter.
    const char* icons[] = {"icon/cash", "icon/gem", "icon/star", "furniture/bed"};
    for (int i = 0; i < 4; ++i)
    {
        // Left edges are 290, 342, 394 and 446. The last icon ends at 494, inside the panel's
        // right edge at 510.
        RectTransform& icon = Place(icons[i], panel.gameObject(),
                                    {290.0f + 52.0f * static_cast<float>(i), 610, 48, 48}, kPanel.min());
        AddImage(icon, icons[i], {1, 1, 1, 1}, eImageType::Simple);
    }

    RectTransform& track = Place("BarTrack", panel.gameObject(), kBar, kPanel.min());
    AddImage(track, "ui/bar", kBarTrackColor);
    // The inset comes off both sides: 420x30 at (60, 750) becomes 410x20 at (65, 755).
    const Rect fillArea{kBar.x + kBarInset, kBar.y + kBarInset, kBar.width - 2 * kBarInset,
                        kBar.height - 2 * kBarInset};
    RectTransform& fill = Place("BarFill", track.gameObject(), fillArea, kBar.min());
    Image& fillImage = AddImage(fill, "ui/white", kBarFillColor, eImageType::Filled);
    fillImage.SetFillMethod(eFillMethod::Horizontal);
    fillImage.SetFillOrigin(eOriginHorizontal::Left);
    // 0.6 of 410 is 246, so the colour ends at x = 311 on screen.
    fillImage.SetFillAmount(kBarFill);

    RectTransform& viewport = Place("Viewport", *sample.canvas, kViewport);
    AddImage(viewport, "ui/white", kViewportColor, eImageType::Simple);
    // Clips the rows to the viewport; without it the list would be drawn on past the bottom edge.
    viewport.gameObject().AddComponent<RectMask2D>();
    sample.scroll = viewport.gameObject().AddComponent<ScrollRect>();
    sample.scroll->SetHorizontal(false);
    // Clamped keeps the content from being dragged beyond its ends.
    sample.scroll->SetMovementType(eMovementType::Clamped);
    // The list is built under the viewport, so the mask above applies to it.
    sample.scroll->SetContent(&BuildList(viewport));
    return sample;
}

} // namespace EngineSdlTests
