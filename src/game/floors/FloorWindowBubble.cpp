/*
 * Picks a floor window's pivot from its world x and puts the arrow on that same point, so bubble
 * and arrow agree.
 */
#include "game/floors/FloorWindowBubble.h"

#include <engine/GameObject.h>
#include <engine/ui/RectTransform.h>

namespace QF::Game::Components::Stations::Production::UI
{

Engine::Vector2 BubblePivot(float _worldX)
{
    return {_worldX < 0.0f ? kBubbleArrowLeft : kBubbleArrowRight, 0.0f};
}

Engine::Vector3 BubbleArrowPosition(Engine::Vector2 _size, Engine::Vector2 _pivot)
{
    // A 560 by 540 window with pivot (0.13, 0) gives x = 72.8 - 280 = -207.2 and y = -270.
    return {_size.x * _pivot.x - _size.x * 0.5f, _size.y * _pivot.y - _size.y * 0.5f, 0.0f};
}

void PlaceBubble(Engine::UI::RectTransform& _window, Engine::UI::RectTransform* _arrow)
{
    const Engine::Vector2 pivot = BubblePivot(_window.transform().position().x);
    _window.SetPivot(pivot);
    if (_arrow != nullptr)
        _arrow->transform().localPosition = BubbleArrowPosition(_window.rect().size(), pivot);
}

} // namespace QF::Game::Components::Stations::Production::UI
