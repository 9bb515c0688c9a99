/*
 * Chooses which side the canvas scaler matches from the physical size of the screen. The scaler is
 * found on creation and set once on start, so this class does not follow a later change of
 * resolution.
 */
#include "game/helpers/UIScreenMatchHelper.h"

#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/ui/CanvasScaler.h>

#include <cmath>

namespace QF::Game::Helpers
{

bool UIScreenMatchHelper::IsTablet(int _width, int _height, float _dpi)
{
    // Float division: 0 dpi gives an infinite diagonal.
    const float width = static_cast<float>(_width) / _dpi;
    const float height = static_cast<float>(_height) / _dpi;
    // 1080 x 2400 at 400 dpi is 2.7 x 6 inches, about 6.6 across: a phone. 1600 x 2560 at 320 dpi
    // is 5 x 8, about 9.4: a tablet.
    return std::sqrt(width * width + height * height) > kTabletInches;
}

void UIScreenMatchHelper::OnCreated()
{
    canvasScaler = GetComponent<Engine::UI::CanvasScaler>();
}

void UIScreenMatchHelper::OnStarted()
{
    if (Engine::UI::CanvasScaler* scaler = canvasScaler.Get())
        scaler->SetMatchWidthOrHeight(
            IsTablet(Engine::Screen::width(), Engine::Screen::height(), Engine::Screen::dpi()) ? kMatchHeight
                                                                                               : kMatchWidth);
}

} // namespace QF::Game::Helpers
