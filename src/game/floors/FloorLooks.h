#pragma once

#include <engine/Math.h>

#include <string>
#include <string_view>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Kit
{
struct LayoutDirt;
}

namespace QF::Game::Components
{

// The meshes that show the floors: a slab with a back wall and side walls, stations as boxes coloured by type
// with a roof or furniture per kind, grey locked looks with a padlock above, dirt patches, the roof over the
// top floor and the lawn. Sizes are world units; a floor spans x -w/2 .. w/2, y 0 .. h, z 0 .. d of its
// object, a slot's footprint is centred on its object at floor level.
namespace FloorLooks
{

// The open floor's shell (warm colours) or the locked one (greys), as children of `_parent`.
void BuildFloorShell(Engine::GameObject& _parent, Engine::Vector3 _floorSize, bool _open);
// The station's built look of type `_type` (a name of Kit::ChapterLayout::kStationTypes). Rooms get a door
// and their sign; both are returned through the pointers when asked for.
void BuildStationModel(Engine::GameObject& _parent, std::string_view _type, Engine::Vector3 _size,
                       Engine::GameObject** _door = nullptr, Engine::GameObject** _sign = nullptr);
// A piece of furniture where a guest is served (amenities only), at `_at` of the slot.
void BuildServicePiece(Engine::GameObject& _parent, std::string_view _type, Engine::Vector3 _at);
// The locked look: a grey block of the footprint with a padlock above its front.
void BuildLockedStation(Engine::GameObject& _parent, Engine::Vector3 _size);
// A dirt patch at the point; an object shown while dirty, or a model whose blend shape 0 at full weight
// shows it clean. Returns the point's dirt object.
Engine::GameObject& BuildDirt(Engine::GameObject& _parent, const Kit::LayoutDirt& _dirt,
                              const std::string& _name);
// The roof over the hotel, its underside at `_height`, and the lawn the hotel stands on (the ground of
// taps).
void BuildRoofAndLawn(Engine::GameObject& _parent, Engine::Vector3 _floorSize, float _height);

} // namespace FloorLooks

} // namespace QF::Game::Components
