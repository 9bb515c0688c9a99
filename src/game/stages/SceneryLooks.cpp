/*
 * Builds one scenery object from simple shapes under a given parent, with the shape chosen by its
 * Kind. Parts are raised by half their height so that they stand on the object's origin, and a
 * kind other than Plant or Lamp becomes a plain block.
 */
#include "game/stages/SceneryLooks.h"

#include "game/kit/ChapterLayout.h"
#include "game/kit/Looks.h"
#include "game/kit/Style.h"

#include <engine/GameObject.h>

namespace QF::Game::Components::Stages
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector3;
using Kit::Looks::Block;
using Kit::Looks::Mesh;

// A plant is a pot with a round top; a lamp glows (unlit).
constexpr float kPotShare = 0.4f;

} // namespace

Engine::GameObject& BuildScenery(Engine::GameObject& _parent, const Kit::LayoutScenery& _scenery,
                                 const std::string& _name)
{
    Engine::GameObject& object = *Engine::GameObject::Create(_name, &_parent);
    object.transform().localPosition = _scenery.Point.Position;
    const Vector3 size = _scenery.Size;
    if (_scenery.Kind == "Plant")
    {
        // With a height of 2 the pot is 0.8 high, centred at 0.4, and the leaves are 1.2 high,
        // centred at 1.4; they meet at 0.8 and end at 2.
        const float pot = size.y * kPotShare;
        Block(object, "Pot", {size.x * 0.7f, pot, size.z * 0.7f}, {0, pot / 2, 0}, Style::kPot);
        const float leaves = size.y - pot;
        Mesh(object, "Leaves", Engine::ePrimitiveType::Sphere, {size.x, leaves, size.z},
             {0, pot + leaves / 2, 0}, Style::kPlant);
    }
    else if (_scenery.Kind == "Lamp")
        Mesh(object, "Light", Engine::ePrimitiveType::Sphere, size, {0, size.y / 2, 0}, Style::kLamp, false);
    else
        Block(object, "Block", size, {0, size.y / 2, 0}, Style::kFloorSide);
    return object;
}

} // namespace QF::Game::Components::Stages
