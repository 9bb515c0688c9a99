#pragma once

#include <engine/Math.h>
#include <engine/ui/DrawList.h>
#include <engine/world/PrimitiveMesh.h>

#include <string>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Kit
{

// The primitive looks the game's objects are drawn with. Sizes are world units.
namespace Looks
{

// A primitive of `_size` centred at `_centre` of `_parent`, painted `_color` (unlit when `_lit` is false).
Engine::GameObject& Mesh(Engine::GameObject& _parent, const std::string& _name, Engine::ePrimitiveType _shape,
                         Engine::Vector3 _size, Engine::Vector3 _centre, Engine::UI::Color _color,
                         bool _lit = true);
// A box, as Mesh.
Engine::GameObject& Block(Engine::GameObject& _parent, const std::string& _name, Engine::Vector3 _size,
                          Engine::Vector3 _centre, Engine::UI::Color _color, bool _lit = true);
// `_color` with a share `_white` (0 to 1) of white mixed in.
Engine::UI::Color Tint(Engine::UI::Color _color, float _white);
// A worker standing on its hoverboard, 0.6 units tall with its feet at the object's origin: a capsule body
// of `_body`, a head with a white cap, a shadow disc. The board is returned through the pointer when asked
// for.
void BuildWorkerBody(Engine::GameObject& _parent, Engine::UI::Color _body,
                     Engine::GameObject** _board = nullptr);

} // namespace Looks

} // namespace QF::Game::Kit
