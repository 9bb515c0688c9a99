#pragma once

namespace Engine
{
class GameObject;
}

namespace QF::Game::Kit
{
struct LayoutFloor;
}

namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
}

namespace QF::Game::Components::Stations::Production::UI
{

// The two windows floating over a floor, as world canvases at the layout's anchors under the floor's object:
// the unlock window ("UnlockWindow") and the level window ("IncrementalWindow"), bound to the floor.
void BuildFloorWindows(Engine::GameObject& _floor, CentralAirport& _airport, const Kit::LayoutFloor& _layout);

} // namespace QF::Game::Components::Stations::Production::UI
