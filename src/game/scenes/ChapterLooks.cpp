/*
 * Builds the visible shapes of a chapter out of coloured primitives: floor shells, stations, dirt,
 * scenery, workers, and the roof with its lawn. Each builder hangs its parts under the parent it
 * is given and places them in that parent's local space, where y 0 is the ground and -z is the
 * front. Nearly all parts go through Mesh, the boxes by way of Block; the padlock canvas and the
 * lawn are made apart. Centres are worked out from half sizes, so that neighbouring parts rest on
 * or touch one another. No state is kept between calls: what a caller needs later is handed back
 * by reference or through an optional out pointer.
 */
#include "game/scenes/ChapterLooks.h"

#include "game/floors/BlendShapeDirtLook.h"
#include "game/scenes/ChapterLayout.h"
#include "game/ui/build/Style.h"
#include "game/ui/build/WorldCanvas.h"

#include <engine/GameObject.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/MeshRenderer.h>
#include <engine/world/SkinnedMeshRenderer.h>

#include <array>
#include <string>

namespace QF::Game::Scenes::ChapterLooks
{
namespace
{

namespace Style = UI::Style;
using Engine::Vector3;

// World units.
constexpr float kSlabThickness = 0.25f;
// Also counted into the roof's depth, so the roof still reaches the back of the wall when this
// changes.
constexpr float kWallThickness = 0.2f;
constexpr float kSideThickness = 0.15f;
constexpr float kRoofThickness = 0.45f;
// Measured from the floor's inner width, so past the outer face of a side wall only 0.35 - 0.15 =
// 0.2 remains at the sides.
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
// Deeper than the panel while both end flush at the back, so the band juts out 0.1 in front of it.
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
// Turns the rect of 64 units into 64 * 0.011 = 0.704 world units a side.
constexpr float kPadlockScale = 0.011f;
constexpr float kPadlockAbove = 0.4f;
constexpr const char* kPadlockIcon = "icon/lock";
// Dirt: a flat brown disc.
constexpr Vector3 kDirtSize{0.42f, 0.03f, 0.3f};
// Scenery: a plant is a pot with a round top; a lamp glows (unlit).
constexpr float kPotShare = 0.4f;
// The lawn: wide enough for any pan, from just behind the hotel to past the camera.
constexpr float kLawnWidth = 200.0f;
constexpr float kLawnDepth = 80.0f;
// With a depth of 80 the lawn runs from z -72 to z 8; a new depth moves both ends unless the
// centre moves too.
constexpr float kLawnCentreZ = -32.0f;
constexpr float kLawnColliderThickness = 0.02f;

// Workers: a hoverboard, a capsule body, a head and its cap, 0.6 tall in all; a soft shadow under the board.
constexpr Vector3 kBoardSize{0.34f, 0.05f, 0.22f};
constexpr float kBoardLift = 0.03f;
constexpr float kBodyWidth = 0.22f;
constexpr float kBodyHeight = 0.32f;
constexpr float kHeadSize = 0.17f;
constexpr Vector3 kCapSize{0.18f, 0.06f, 0.18f};
constexpr Vector3 kShadowSize{0.38f, 0.01f, 0.3f};
constexpr Engine::UI::Color kBoardColor = Style::Hex(0x4B4B6B);
constexpr Engine::UI::Color kHeadColor = Style::Hex(0xF2D0B0);

// Types drawn as a closed box with a door. A type not listed gets the open tile, panel and band,
// and a piece of furniture per served place unless it is the reception.
constexpr std::array<std::string_view, 3> kRoomTypes = {"Room", "Suite", "Sauna"};

// The match is exact, case included.
bool IsRoomLike(std::string_view _type)
{
    for (std::string_view room : kRoomTypes)
        if (room == _type)
            return true;
    return false;
}

Engine::UI::Color Tint(Engine::UI::Color _color, float _white)
{
    return {_color.r + (1.0f - _color.r) * _white, _color.g + (1.0f - _color.g) * _white,
            _color.b + (1.0f - _color.b) * _white, _color.a};
}

Engine::GameObject& Block(Engine::GameObject& _parent, const std::string& _name, Vector3 _size,
                          Vector3 _centre, Engine::UI::Color _color, bool _lit = true)
{
    return Mesh(_parent, _name, Engine::ePrimitiveType::Box, _size, _centre, _color, _lit);
}

} // namespace

// The size becomes the object's local scale, so it is in world units only under an unscaled
// parent, and whatever is hung under the returned object is stretched with it. Put further parts
// beside it, under the same parent. The material takes the object's name.
Engine::GameObject& Mesh(Engine::GameObject& _parent, const std::string& _name, Engine::ePrimitiveType _shape,
                         Vector3 _size, Vector3 _centre, Engine::UI::Color _color, bool _lit)
{
    Engine::GameObject& object = *Engine::GameObject::Create(_name, &_parent);
    object.transform().localPosition = _centre;
    object.transform().localScale = _size;
    object.AddComponent<Engine::MeshRenderer>(_shape, Engine::Material{_name, _color, _lit});
    return object;
}

// The floor's origin is the middle of its front edge at walking height: x runs from -w/2 to w/2, z
// from 0 to d, and the slab lies below y 0. _open picks the colours only, so an open and a locked
// shell of one size cover each other exactly.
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
    // The side walls stand outside the width w and end level with the slab, which is wider by one
    // side thickness at each end.
    Block(_parent, "SideLeft", {kSideThickness, h, d}, {-(w + kSideThickness) / 2, h / 2, d / 2}, side);
    Block(_parent, "SideRight", {kSideThickness, h, d}, {(w + kSideThickness) / 2, h / 2, d / 2}, side);
}

// The origin is the middle of the footprint, on the ground. _door and _sign may be null, and each
// is written only when its part is built: the door for room-like types, the sign for "Room" alone.
// Otherwise they are left as they were, so a caller must set its pointers to null beforehand.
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
        // Half the door's own depth is added to half the box's, which puts its back face on the
        // box's front instead of inside it.
        Engine::GameObject& door = Block(_parent, "Door", {w * kDoorWidthShare, doorHeight, kDoorDepth},
                                         {0, doorHeight / 2, -(d + kDoorDepth) / 2}, Style::kPanel, false);
        if (_door != nullptr)
            *_door = &door;
        if (_type == "Room")
        {
            // The centre is one sign height above the door's top, which leaves a gap of 0.05. A
            // box 1 tall has a door up to 0.62 and a sign from 0.67 to 0.77.
            Engine::GameObject& sign =
                Block(_parent, "DoorSign", kSignSize, {0, doorHeight + kSignSize.y, -(d + kSignSize.z) / 2},
                      Style::kRoomFree, false);
            if (_sign != nullptr)
                *_sign = &sign;
        }
        return;
    }
    Block(_parent, "Tile", {w, kTileHeight, d}, {0, kTileHeight / 2, 0}, Tint(color, kTileTint));
    // Panel and band are pushed back until their rear faces meet the footprint's back edge at d /
    // 2.
    Block(_parent, "Panel", {w, h, kPanelDepth}, {0, h / 2, (d - kPanelDepth) / 2}, color);
    Block(_parent, "Band", {w, kBandHeight, kBandDepth}, {0, h - kBandHeight / 2, (d - kBandDepth) / 2},
          Style::Shade(color, kRoofShade));
    if (_type == "Reception")
    {
        const Vector3 counter{w * kCounterShare.x, h * kCounterShare.y, d * kCounterShare.z};
        // The counter's front is flush with the footprint's front edge: with d = 1 it is 0.4 deep
        // and spans z -0.5 to -0.1, leaving room behind it up to the panel.
        Block(_parent, "Counter", counter, {0, counter.y / 2, -(d - counter.z) / 2}, color);
        Block(_parent, "CounterTop", {counter.x, kTileHeight, counter.z},
              {0, counter.y + kTileHeight / 2, -(d - counter.z) / 2}, Style::kPanel);
    }
}

// Does nothing for room-like types and the reception. The height of _at is ignored, since the
// piece stands on the ground; with a depth of 0.26 its front is 0.09 behind the guest's place.
void BuildServicePiece(Engine::GameObject& _parent, std::string_view _type, Vector3 _at)
{
    if (IsRoomLike(_type) || _type == "Reception")
        return;
    Block(_parent, "Piece", kPieceSize, {_at.x, kPieceSize.y / 2, _at.z + kPieceBehind},
          Style::Shade(Style::StationColor(_type), kPieceShade));
}

// One plain block of the station's full size, whatever its type, with the padlock over its front
// edge.
void BuildLockedStation(Engine::GameObject& _parent, Vector3 _size)
{
    Block(_parent, "Block", _size, {0, _size.y / 2, 0}, Style::kDisabled);
    UI::Build::Node padlock = UI::Build::WorldCanvas("Padlock", _parent, kPadlockRect, kPadlockScale,
                                                     {0, _size.y + kPadlockAbove, -_size.z / 2});
    padlock.Child("Icon").Stretch().Icon(kPadlockIcon);
}

// The returned object is an unscaled holder at the dirt's point with the patch as its child, so
// switching the holder switches the patch too. The point's facing is not used.
Engine::GameObject& BuildDirt(Engine::GameObject& _parent, const LayoutDirt& _dirt, const std::string& _name)
{
    Engine::GameObject& dirt = *Engine::GameObject::Create(_name, &_parent);
    dirt.transform().localPosition = _dirt.Point.Position;
    if (_dirt.Kind == eLayoutDirt::Object)
    {
        Mesh(dirt, "Patch", Engine::ePrimitiveType::Sphere, kDirtSize, {}, Style::kDirt);
        return dirt;
    }
    // Dirt of the other kinds also carries a skinned renderer and a look, which is given the patch
    // that stands in for the mesh.
    dirt.AddComponent<Engine::SkinnedMeshRenderer>();
    auto& look = *dirt.AddComponent<Components::Stations::Production::BlendShapeDirtLook>();
    look.Patch = &Mesh(dirt, "Patch", Engine::ePrimitiveType::Sphere, kDirtSize, {}, Style::kDirt);
    return dirt;
}

// An unknown kind is no error: it becomes a plain block of the given size.
Engine::GameObject& BuildScenery(Engine::GameObject& _parent, const LayoutScenery& _scenery,
                                 const std::string& _name)
{
    Engine::GameObject& object = *Engine::GameObject::Create(_name, &_parent);
    object.transform().localPosition = _scenery.Point.Position;
    const Vector3 size = _scenery.Size;
    if (_scenery.Kind == "Plant")
    {
        // The leaves take what the pot leaves over: a plant 1 tall has a pot up to 0.4 and leaves
        // 0.6 tall centred at 0.7.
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

// Stacked from the ground up: board from 0.03 to 0.08, torso to 0.40, head to 0.57. _board may be
// null.
void BuildWorkerBody(Engine::GameObject& _parent, Engine::UI::Color _body, Engine::GameObject** _board)
{
    Mesh(_parent, "Shadow", Engine::ePrimitiveType::Sphere, kShadowSize, {0, kShadowSize.y / 2, 0},
         Style::kShadow, false);
    Engine::GameObject& board =
        Block(_parent, "Hoverboard", kBoardSize, {0, kBoardLift + kBoardSize.y / 2, 0}, kBoardColor);
    if (_board != nullptr)
        *_board = &board;
    const float feet = kBoardLift + kBoardSize.y;
    // The capsule primitive is 2 tall and 1 wide.
    Mesh(_parent, "Torso", Engine::ePrimitiveType::Capsule, {kBodyWidth, kBodyHeight / 2, kBodyWidth},
         {0, feet + kBodyHeight / 2, 0}, _body);
    const float neck = feet + kBodyHeight;
    Mesh(_parent, "Head", Engine::ePrimitiveType::Sphere, Vector3::one() * kHeadSize,
         {0, neck + kHeadSize / 2, 0}, kHeadColor);
    // Sunk into the head by three quarters of its height, so it spans 0.525 to 0.585.
    Mesh(_parent, "Cap", Engine::ePrimitiveType::Sphere, kCapSize, {0, neck + kHeadSize - kCapSize.y / 4, 0},
         Style::kWhite);
}

void BuildRoofAndLawn(Engine::GameObject& _parent, Vector3 _floorSize, float _height)
{
    // From the overhang in front to the back of the wall.
    const float depth = _floorSize.z + kWallThickness + kRoofOverhang;
    // Shifted forward by the overhang: for a floor 3 deep the roof is 3.55 deep and spans z -0.35
    // to 3.2. _height is its underside.
    Block(_parent, "Roof", {_floorSize.x + 2 * kRoofOverhang, kRoofThickness, depth},
          {0, _height + kRoofThickness / 2, depth / 2 - kRoofOverhang}, Style::kHotelRoof);

    Engine::GameObject& lawn = *Engine::GameObject::Create("Lawn", &_parent);
    lawn.SetLayer(Engine::Layers::Ground);
    // The quad faces -z; a quarter turn about x lays it face up, under the lobby's slab.
    lawn.transform().localRotation = Engine::Quaternion::Euler({90, 0, 0});
    lawn.transform().localPosition = {0, -kSlabThickness, kLawnCentreZ};
    // After the quarter turn the quad's own y runs along the world's z, so the depth belongs in
    // the second place.
    lawn.transform().localScale = {kLawnWidth, kLawnDepth, 1};
    lawn.AddComponent<Engine::MeshRenderer>(Engine::ePrimitiveType::Quad,
                                            Engine::Material{"Lawn", Style::kGround, true});
    // In the quad's local space, where the scale stretches it to the whole lawn; only the third
    // value, scaled by 1, is a thickness in world units.
    lawn.AddComponent<Engine::BoxCollider>()->SetSize({1, 1, kLawnColliderThickness});
}

} // namespace QF::Game::Scenes::ChapterLooks
