#pragma once

#include "game/kit/Node.h"

#include <engine/Math.h>

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class RectTransform;
}

namespace QF::Game::Kit
{
struct LayoutFloor;
struct LayoutPoint;
} // namespace QF::Game::Kit

namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
}

namespace QF::Game::Components::Stations::Production::UI
{

// A world window's speech bubble: its canvas, the container its window switches, the cream panel and the
// arrow its window places.
struct Bubble
{
    Kit::Node Canvas;
    Kit::Node Container;
    Kit::Node Panel;
    Engine::UI::RectTransform* Arrow = nullptr;
};

// A world canvas at `_point` of `_owner` holding a cream speech bubble whose tail points at the canvas's
// pivot (placed by the window's SetBubbleArrowPos), with its show/hide motion.
Bubble BuildBubble(Engine::GameObject& _owner, const std::string& _name, const Kit::LayoutPoint& _point,
                   Engine::Vector2 _size, int _sortingOrder);

// The two windows floating over a floor, as world canvases at the layout's anchors under the floor's object:
// the unlock window ("UnlockWindow") and the level window ("IncrementalWindow"), bound to the floor.
void BuildFloorWindows(Engine::GameObject& _floor, CentralAirport& _airport, const Kit::LayoutFloor& _layout);

} // namespace QF::Game::Components::Stations::Production::UI
