#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

namespace Engine::UI
{
class CanvasScaler;
}

namespace QF::Game::Helpers
{

// On a canvas scaler: a tablet (a screen diagonal above kTabletInches) matches the reference height, a
// phone the reference width.
class UIScreenMatchHelper : public Engine::Component
{
public:
    static constexpr float kTabletInches = 7.0f;
    static constexpr float kMatchWidth = 0.0f;
    static constexpr float kMatchHeight = 1.0f;

    // The canvas scaler on the same object, found when created.
    Engine::Handle<Engine::UI::CanvasScaler> canvasScaler;

    // Whether a screen of these pixels at this density is a tablet; a density of 0 counts as one.
    static bool IsTablet(int _width, int _height, float _dpi);

protected:
    void OnCreated() override;
    void OnStarted() override;
};

} // namespace QF::Game::Helpers
