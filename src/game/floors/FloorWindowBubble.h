#pragma once

#include <engine/Math.h>

namespace Engine::UI
{
class RectTransform;
}

namespace QF::Game::Components::Stations::Production::UI
{

// The bubble's arrow sits at this share of a floor window's width, toward the side the window stands on.
inline constexpr float kBubbleArrowLeft = 0.13f;
inline constexpr float kBubbleArrowRight = 0.87f;

// The pivot of a floor window standing at world x `_worldX`: (0.13, 0) left of the middle, else (0.87, 0).
Engine::Vector2 BubblePivot(float _worldX);
// The pivot point of a rectangle of `_size` with `_pivot`, measured from the rectangle's middle.
Engine::Vector3 BubbleArrowPosition(Engine::Vector2 _size, Engine::Vector2 _pivot);
// Gives `_window` the pivot of its world x and puts `_arrow` (a child of a centred, full-size child of the
// window; may be none) on that pivot.
void PlaceBubble(Engine::UI::RectTransform& _window, Engine::UI::RectTransform* _arrow);

} // namespace QF::Game::Components::Stations::Production::UI
