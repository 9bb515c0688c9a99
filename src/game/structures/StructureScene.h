#pragma once

class DB_Structure;

namespace Engine
{
class GameObject;
}

namespace QF::Game::Kit
{
struct LayoutStructure;
}

namespace QF::Game::Components::Stations::Production
{

class Structure;

// A structure of a stage's "Structures" object, bound to its row. With its layout entry it stands where the
// entry says: its body (the model container, the tap target, the skill effect), its camera, its progress
// ring, its feedback players and its world window with the two badges; without one it is only bound.
Structure& BuildStructure(Engine::GameObject& _structures, const DB_Structure& _row,
                          const Kit::LayoutStructure* _layout);

} // namespace QF::Game::Components::Stations::Production
