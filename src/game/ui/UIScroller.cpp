/*
 * Adds speed times frame time to the image's texture offset: 0.5 over a 0.02 s frame moves it by
 * 0.01.
 */
#include "game/ui/UIScroller.h"

#include <engine/Time.h>
#include <engine/ui/RawImage.h>

namespace QF::Game::UI
{

void UIScroller::OnFrame()
{
    Engine::UI::RawImage* image = _image.Get();
    if (image == nullptr)
        return;
    const float deltaTime = Engine::Time::deltaTime();
    Engine::UI::Rect uv = image->uvRect();
    uv.x += _x * deltaTime;
    uv.y += _y * deltaTime;
    image->SetUvRect(uv);
}

} // namespace QF::Game::UI
