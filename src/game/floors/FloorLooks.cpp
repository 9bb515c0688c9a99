#include "game/floors/FloorLooks.h"

#include "game/floors/BlendShapeDirtLook.h"
#include "game/kit/ChapterLayout.h"
#include "game/kit/Looks.h"
#include "game/kit/Style.h"
#include "game/kit/WorldCanvas.h"

#include <engine/GameObject.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/SkinnedMeshRenderer.h>

#include <array>
#include <string>

namespace QF::Game::Components::FloorLooks
{
namespace
{

namespace Style = Kit::Style;
using Engine::Vector3;
using Kit::Looks::Block;
using Kit::Looks::Mesh;
using Kit::Looks::Tint;

// World units.
constexpr float kSlabThickness = 0.25f;
constexpr float kWallThickness = 0.2f;
constexpr float kSideThickness = 0.15f;
constexpr float kRoofThickness = 0.45f;
constexpr float kRoofOverhang = 0.35f;
// Rooms: a roof slab over the box, a door in its front with the sign above.
constexpr float kRoomRoof = 0.12f;
constexpr float kRoomRoofOverhang = 0.04f;
constexpr float kDoorWidthShare = 0.38f;
constexpr float kDoorHeightShare = 0.62f;
constexpr float kDoorDepth = 0.04f;
constexpr Vector3 kSignSize{0.16f, 0.1f, 0.04f};
// Other stations: a back panel with a sign band on top, a tinted floor tile, and a counter (reception)
// or a piece of furniture per served place.
constexpr float kPanelDepth = 0.2f;
constexpr float kBandHeight = 0.22f;
constexpr float kBandDepth = 0.3f;
constexpr float kTileHeight = 0.04f;
constexpr float kTileTint = 0.45f; // share of white mixed into the tile
constexpr Vector3 kCounterShare{0.9f, 0.5f, 0.4f};
constexpr Vector3 kPieceSize{0.26f, 0.42f, 0.26f};
constexpr float kPieceBehind = 0.22f; // the piece stands this far behind the guest's place
// Darker shades of a station's colour for its roof, band and furniture.
constexpr float kRoofShade = 0.25f;
constexpr float kPieceShade = 0.2f;
// The padlock over a locked station: canvas units, world units per canvas unit, height above the block.
constexpr Engine::Vector2 kPadlockRect{64.0f, 64.0f};
constexpr float kPadlockScale = 0.011f;
constexpr float kPadlockAbove = 0.4f;
constexpr const char* kPadlockIcon = "icon/lock";
// Dirt: a flat brown disc.
constexpr Vector3 kDirtSize{0.42f, 0.03f, 0.3f};
// The lawn: wide enough for any pan, from just behind the hotel to past the camera.
constexpr float kLawnWidth = 200.0f;
constexpr float kLawnDepth = 80.0f;
constexpr float kLawnCentreZ = -32.0f;
constexpr float kLawnColliderThickness = 0.02f;

constexpr std::array<std::string_view, 3> kRoomTypes = {"Room", "Suite", "Sauna"};

bool IsRoomLike(std::string_view _type)
{
    for (std::string_view room : kRoomTypes)
        if (room == _type)
            return true;
    return false;
}

} // namespace

void BuildFloorShell(Engine::GameObject& _parent, Vector3 _floorSize, bool _open)
{
    const float w = _floorSize.x;
    const float h = _floorSize.y;
    const float d = _floorSize.z;
    const Engine::UI::Color slab = _open ? Style::kFloorSlab : Style::kLockedSlab;
    const Engine::UI::Color wall = _open ? Style::kFloorWall : Style::kLockedWall;
    const Engine::UI::Color side = _open ? Style::kFloorSide : Style::kLockedSlab;
    Block(_parent, "Slab", {w + 2 * kSideThickness, kSlabThickness, d}, {0, -kSlabThickness / 2, d / 2},
          slab);
    // Unlit: the back wall reads as the room's flat colour behind the stations.
    Block(_parent, "Wall", {w, h, kWallThickness}, {0, h / 2, d + kWallThickness / 2}, wall, false);
    Block(_parent, "SideLeft", {kSideThickness, h, d}, {-(w + kSideThickness) / 2, h / 2, d / 2}, side);
    Block(_parent, "SideRight", {kSideThickness, h, d}, {(w + kSideThickness) / 2, h / 2, d / 2}, side);
}

void BuildStationModel(Engine::GameObject& _parent, std::string_view _type, Vector3 _size,
                       Engine::GameObject** _door, Engine::GameObject** _sign)
{
    const Engine::UI::Color color = Style::StationColor(_type);
    const float w = _size.x;
    const float h = _size.y;
    const float d = _size.z;
    if (IsRoomLike(_type))
    {
        Block(_parent, "Body", _size, {0, h / 2, 0}, color);
        Block(_parent, "Roof", {w + 2 * kRoomRoofOverhang, kRoomRoof, d + 2 * kRoomRoofOverhang},
              {0, h + kRoomRoof / 2, 0}, Style::Shade(color, kRoofShade));
        const float doorHeight = h * kDoorHeightShare;
        Engine::GameObject& door = Block(_parent, "Door", {w * kDoorWidthShare, doorHeight, kDoorDepth},
                                         {0, doorHeight / 2, -(d + kDoorDepth) / 2}, Style::kPanel, false);
        if (_door != nullptr)
            *_door = &door;
        if (_type == "Room")
        {
            Engine::GameObject& sign =
                Block(_parent, "DoorSign", kSignSize, {0, doorHeight + kSignSize.y, -(d + kSignSize.z) / 2},
                      Style::kRoomFree, false);
            if (_sign != nullptr)
                *_sign = &sign;
        }
        return;
    }
    Block(_parent, "Tile", {w, kTileHeight, d}, {0, kTileHeight / 2, 0}, Tint(color, kTileTint));
    Block(_parent, "Panel", {w, h, kPanelDepth}, {0, h / 2, (d - kPanelDepth) / 2}, color);
    Block(_parent, "Band", {w, kBandHeight, kBandDepth}, {0, h - kBandHeight / 2, (d - kBandDepth) / 2},
          Style::Shade(color, kRoofShade));
    if (_type == "Reception")
    {
        const Vector3 counter{w * kCounterShare.x, h * kCounterShare.y, d * kCounterShare.z};
        Block(_parent, "Counter", counter, {0, counter.y / 2, -(d - counter.z) / 2}, color);
        Block(_parent, "CounterTop", {counter.x, kTileHeight, counter.z},
              {0, counter.y + kTileHeight / 2, -(d - counter.z) / 2}, Style::kPanel);
    }
}

void BuildServicePiece(Engine::GameObject& _parent, std::string_view _type, Vector3 _at)
{
    if (IsRoomLike(_type) || _type == "Reception")
        return;
    Block(_parent, "Piece", kPieceSize, {_at.x, kPieceSize.y / 2, _at.z + kPieceBehind},
          Style::Shade(Style::StationColor(_type), kPieceShade));
}

void BuildLockedStation(Engine::GameObject& _parent, Vector3 _size)
{
    Block(_parent, "Block", _size, {0, _size.y / 2, 0}, Style::kDisabled);
    Kit::Node padlock = Kit::WorldCanvas("Padlock", _parent, kPadlockRect, kPadlockScale,
                                         {0, _size.y + kPadlockAbove, -_size.z / 2});
    padlock.Child("Icon").Stretch().Icon(kPadlockIcon);
}

Engine::GameObject& BuildDirt(Engine::GameObject& _parent, const Kit::LayoutDirt& _dirt,
                              const std::string& _name)
{
    Engine::GameObject& dirt = *Engine::GameObject::Create(_name, &_parent);
    dirt.transform().localPosition = _dirt.Point.Position;
    if (_dirt.Kind == Kit::eLayoutDirt::Object)
    {
        Mesh(dirt, "Patch", Engine::ePrimitiveType::Sphere, kDirtSize, {}, Style::kDirt);
        return dirt;
    }
    dirt.AddComponent<Engine::SkinnedMeshRenderer>();
    auto& look = *dirt.AddComponent<Stations::Production::BlendShapeDirtLook>();
    look.Patch = &Mesh(dirt, "Patch", Engine::ePrimitiveType::Sphere, kDirtSize, {}, Style::kDirt);
    return dirt;
}

void BuildRoofAndLawn(Engine::GameObject& _parent, Vector3 _floorSize, float _height)
{
    // From the overhang in front to the back of the wall.
    const float depth = _floorSize.z + kWallThickness + kRoofOverhang;
    Block(_parent, "Roof", {_floorSize.x + 2 * kRoofOverhang, kRoofThickness, depth},
          {0, _height + kRoofThickness / 2, depth / 2 - kRoofOverhang}, Style::kHotelRoof);

    Engine::GameObject& lawn = *Engine::GameObject::Create("Lawn", &_parent);
    lawn.SetLayer(Engine::Layers::Ground);
    // The quad faces -z; a quarter turn about x lays it face up, under the lobby's slab.
    lawn.transform().localRotation = Engine::Quaternion::Euler({90, 0, 0});
    lawn.transform().localPosition = {0, -kSlabThickness, kLawnCentreZ};
    lawn.transform().localScale = {kLawnWidth, kLawnDepth, 1};
    lawn.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Quad,
                                            Engine::Material{"Lawn", Style::kGround, true});
    lawn.AddComponent<Engine::BoxCollider>()->SetSize({1, 1, kLawnColliderThickness});
}

} // namespace QF::Game::Components::FloorLooks
