#pragma once

#include "engine/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventHandlers.h"

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class ScrollRect;
}

namespace EngineSdlTests
{

// Counts left clicks on its object.
class SampleButton final : public Engine::Component, public Engine::UI::IPointerClickHandler
{
public:
    int clicks = 0;
    void OnPointerClick(Engine::UI::PointerEventData& _eventData) override;
};

// A canvas that shows what the renderer draws: a sliced panel with a title in two colours (a colour tag),
// a button, a row of icons, a bar filled to 60 % and a scroll view whose masked list runs past its bottom.
// Built for the default 540x960 screen (canvas scale 0.5 of the 1080x1920 reference); the constants are
// screen pixels with a bottom-left origin.
struct UiSample
{
    static constexpr Engine::UI::Color kPanelColor{0.93f, 0.86f, 0.72f, 1};
    static constexpr Engine::UI::Color kTitleColor{0.20f, 0.16f, 0.12f, 1};
    static constexpr Engine::UI::Color kTagColor{0xD0 / 255.0f, 0x40 / 255.0f, 0x20 / 255.0f,
                                                 1}; // <color=#D04020>
    static constexpr Engine::UI::Color kButtonColor{0.20f, 0.45f, 0.85f, 1};
    static constexpr Engine::UI::Color kBarTrackColor{0.25f, 0.25f, 0.30f, 1};
    static constexpr Engine::UI::Color kBarFillColor{0.30f, 0.75f, 0.35f, 1};
    static constexpr Engine::UI::Color kViewportColor{0.16f, 0.20f, 0.26f, 1};
    static constexpr Engine::UI::Color kRowColors[2] = {{0.85f, 0.88f, 0.92f, 1}, {0.70f, 0.76f, 0.84f, 1}};
    static constexpr float kBarFill = 0.6f;
    static constexpr int kRows = 12;

    // Screen rects (pixels).
    static constexpr Engine::UI::Rect kPanel{30, 500, 480, 430};
    static constexpr Engine::UI::Rect kButton{60, 600, 200, 70};
    static constexpr Engine::UI::Rect kBar{60, 750, 420, 30};
    static constexpr float kBarInset = 5; // the fill inside the track
    static constexpr Engine::UI::Rect kViewport{30, 40, 480, 420};
    static constexpr float kRowHeight = 60;
    static constexpr float kRowGap = 5;

    Engine::GameObject* canvas = nullptr;
    SampleButton* button = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;

    // Builds the canvas (and an event system with the input module) in the active scene.
    static UiSample Build();
};

} // namespace EngineSdlTests
