#pragma once

#include <string>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Kit
{
struct LayoutScenery;
}

namespace QF::Game::Components::Stages
{

// One scenery object of a floor (a plant, a lamp, else a plain block) standing at its point, in world units.
Engine::GameObject& BuildScenery(Engine::GameObject& _parent, const Kit::LayoutScenery& _scenery,
                                 const std::string& _name);

} // namespace QF::Game::Components::Stages
