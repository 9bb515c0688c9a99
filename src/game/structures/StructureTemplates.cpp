/*
 * Registers object templates for the structures' models, a normal and an upgraded one for each
 * entry of a table of primitive parts. RegisterStructureTemplates expands the table's indices at
 * compile time and registers, per index and variant, a path, a name and a build function. Such a
 * function looks its entry up again when called and has BuildLook assemble the meshes under the
 * given root. The table and kLookCount must agree, since the indices come from the count.
 */
#include "game/structures/StructureTemplates.h"

#include "game/kit/GameLayers.h"
#include "game/kit/Looks.h"
#include "game/kit/ObjectTemplates.h"
#include "game/kit/Style.h"

#include <engine/GameObject.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QF::Game::Components::Structures
{
namespace
{

namespace Style = Kit::Style;
using Engine::ePrimitiveType;
using Engine::Vector3;
using Engine::UI::Color;

// One primitive of a model: its shape, size and centre (world units, the footprint's centre on the ground
// at the origin) and colour.
struct Part
{
    const char* Name;
    ePrimitiveType Shape;
    // For a capsule the y value is half the height: the espresso cart's pole of 0.45 centred at
    // 1.15 reaches from 0.7, the cart's top, to 1.6, the canopy's centre.
    Vector3 Size;
    Vector3 Centre;
    Color Tint;
};

// One structure's entry in the table. Its position there is the index its build functions are made
// with.
struct Look
{
    // Path and Name are those of the normal variant; RegisterAll appends the upgrade's suffix to
    // each.
    std::string_view Path;
    std::string_view Name;
    std::vector<Part> Parts;
    // The top of the model: the upgrade's pennant stands on it.
    float Height = 1.0f;
};

constexpr Color kStone = Style::Hex(0xD8CFC0);
constexpr Color kWood = Style::Hex(0xB07A4A);
constexpr Color kDark = Style::Hex(0x3A2E22);
constexpr Color kWater = Style::Hex(0x6FC3E8);
constexpr Color kSand = Style::Hex(0xEAD9A8);
constexpr Color kGold = Style::kCash;
// Used only for the plinth and the pennant, so an upgrade stands out from models that contain
// kGold.
constexpr Color kUpgradeGold = Style::Hex(0xFFB000);

// Short names keep each part of the table on one line.
constexpr ePrimitiveType kBox = ePrimitiveType::Box;
constexpr ePrimitiveType kBall = ePrimitiveType::Sphere;
constexpr ePrimitiveType kPole = ePrimitiveType::Capsule;

// Built on the first call and shared from then on, so the table does not depend on the order in
// which static objects of different files are initialised.
const std::vector<Look>& Looks()
{
    // Parts are stacked by centre and half height. In the bell tower the base spans 0 to 0.3, the
    // tower 0.85 ± 0.55 from there to 1.4, and the roof 1.53 ± 0.125 up to about 1.65, which is
    // the entry's Height. Changing a top part means changing Height too, or the pennant floats or
    // sinks in.
    static const std::vector<Look> looks = {
        {"prefab/structure-bell-tower",
         "Bell Tower",
         {{"Base", kBox, {0.9f, 0.3f, 0.9f}, {0, 0.15f, 0}, kStone},
          {"Tower", kBox, {0.6f, 1.1f, 0.6f}, {0, 0.85f, 0}, Style::kPanel},
          {"Bell", kBall, {0.32f, 0.32f, 0.32f}, {0, 1.05f, -0.28f}, kGold},
          {"Roof", kBox, {0.8f, 0.25f, 0.8f}, {0, 1.53f, 0}, Style::kHotelRoof}},
         1.65f},
        {"prefab/structure-espresso-cart",
         "Espresso Cart",
         {{"Cart", kBox, {1.0f, 0.5f, 0.6f}, {0, 0.45f, 0}, Style::StationColor("Cafe")},
          {"WheelLeft", kBall, {0.3f, 0.3f, 0.3f}, {-0.35f, 0.15f, -0.3f}, kDark},
          {"WheelRight", kBall, {0.3f, 0.3f, 0.3f}, {0.35f, 0.15f, -0.3f}, kDark},
          {"Machine", kBox, {0.3f, 0.35f, 0.3f}, {0.2f, 0.88f, 0}, Style::kDisabled},
          {"Pole", kPole, {0.05f, 0.45f, 0.05f}, {-0.3f, 1.15f, 0}, kDark},
          {"Canopy", kBall, {0.9f, 0.2f, 0.9f}, {-0.3f, 1.6f, 0}, Style::kDanger}},
         1.7f},
        {"prefab/structure-grand-piano",
         "Grand Piano",
         {{"Legs", kBox, {0.8f, 0.45f, 0.5f}, {0, 0.22f, 0.05f}, kDark},
          {"Body", kBox, {1.1f, 0.3f, 0.8f}, {0, 0.6f, 0.05f}, kDark},
          {"Keys", kBox, {0.9f, 0.06f, 0.18f}, {0, 0.62f, -0.42f}, Style::kWhite},
          {"Lid", kBox, {1.0f, 0.06f, 0.7f}, {0, 0.95f, 0.2f}, Style::Shade(kDark, 0.2f)},
          {"Stool", kBox, {0.35f, 0.35f, 0.3f}, {0, 0.17f, -0.7f}, Style::kDanger}},
         1.0f},
        {"prefab/structure-juice-bar",
         "Juice Bar",
         {{"Counter", kBox, {1.1f, 0.7f, 0.55f}, {0, 0.35f, 0}, Style::StationColor("Restaurant")},
          {"Top", kBox, {1.2f, 0.08f, 0.65f}, {0, 0.74f, 0}, Style::kPanel},
          {"Orange", kBall, {0.22f, 0.22f, 0.22f}, {-0.3f, 0.89f, 0}, Style::kSecondary},
          {"Lime", kBall, {0.2f, 0.2f, 0.2f}, {0.05f, 0.88f, 0}, Style::kPlant},
          {"Pole", kPole, {0.05f, 0.5f, 0.05f}, {0.4f, 1.2f, 0.15f}, kDark},
          {"Umbrella", kBall, {1.0f, 0.22f, 1.0f}, {0.4f, 1.72f, 0.15f}, Style::StationColor("Solarium")}},
         1.8f},
        {"prefab/structure-tip-fountain",
         "Tip Fountain",
         {{"Basin", kBall, {1.2f, 0.35f, 1.2f}, {0, 0.17f, 0}, kStone},
          {"Pool", kBall, {1.0f, 0.2f, 1.0f}, {0, 0.3f, 0}, kWater},
          {"Column", kPole, {0.18f, 0.4f, 0.18f}, {0, 0.75f, 0}, kStone},
          {"Coin", kBall, {0.34f, 0.34f, 0.12f}, {0, 1.3f, -0.05f}, kGold}},
         1.5f},
        {"prefab/structure-sun-deck",
         "Sun Deck",
         {{"Deck", kBox, {1.4f, 0.15f, 1.0f}, {0, 0.08f, 0}, kWood},
          {"LoungerLeft", kBox, {0.35f, 0.15f, 0.8f}, {-0.35f, 0.25f, 0}, Style::kWhite},
          {"LoungerRight", kBox, {0.35f, 0.15f, 0.8f}, {0.35f, 0.25f, 0}, Style::kWhite},
          {"Pole", kPole, {0.05f, 0.5f, 0.05f}, {0, 0.65f, 0.3f}, kDark},
          {"Umbrella", kBall, {1.0f, 0.2f, 1.0f}, {0, 1.2f, 0.3f}, Style::StationColor("Room")}},
         1.3f},
        {"prefab/structure-jukebox",
         "Jukebox",
         {{"Cabinet", kBox, {0.7f, 1.0f, 0.5f}, {0, 0.5f, 0}, Style::StationColor("Bar")},
          {"Dome", kBall, {0.7f, 0.45f, 0.5f}, {0, 1.0f, 0}, Style::StationColor("Arcade")},
          {"Window", kBox, {0.45f, 0.3f, 0.05f}, {0, 0.7f, -0.26f}, Style::kLamp},
          {"Speaker", kBox, {0.45f, 0.25f, 0.05f}, {0, 0.28f, -0.26f}, kDark}},
         1.22f},
        {"prefab/structure-zen-garden",
         "Zen Garden",
         {{"Sand", kBox, {1.4f, 0.1f, 1.0f}, {0, 0.05f, 0}, kSand},
          {"RockBig", kBall, {0.4f, 0.3f, 0.35f}, {-0.35f, 0.2f, 0.1f}, Style::kDisabled},
          {"RockSmall",
           kBall,
           {0.25f, 0.2f, 0.22f},
           {0.05f, 0.15f, -0.2f},
           Style::Shade(Style::kDisabled, 0.2f)},
          {"Trunk", kPole, {0.08f, 0.35f, 0.08f}, {0.4f, 0.45f, 0.2f}, kWood},
          {"Crown", kBall, {0.55f, 0.4f, 0.55f}, {0.4f, 0.95f, 0.2f}, Style::StationColor("Yoga")}},
         1.15f},
        {"prefab/structure-helipad",
         "Helipad",
         {{"Pad", kBox, {1.5f, 0.12f, 1.2f}, {0, 0.06f, 0}, Style::Shade(Style::kDisabled, 0.35f)},
          {"BarLeft", kBox, {0.1f, 0.02f, 0.6f}, {-0.2f, 0.13f, 0}, Style::kWhite},
          {"BarRight", kBox, {0.1f, 0.02f, 0.6f}, {0.2f, 0.13f, 0}, Style::kWhite},
          {"BarMiddle", kBox, {0.4f, 0.02f, 0.1f}, {0, 0.13f, 0}, Style::kWhite},
          {"Beacon", kBall, {0.18f, 0.18f, 0.18f}, {0.65f, 0.2f, -0.5f}, Style::kDanger},
          {"Windsock", kPole, {0.04f, 0.4f, 0.04f}, {-0.65f, 0.5f, 0.5f}, kDark}},
         0.9f},
    };
    return looks;
}

// The upgrade grows the model by this share and adds its gold pieces.
constexpr float kUpgradeScale = 1.2f;
// Its height of 0.08 is also how far BuildLook lifts an upgraded model, so the two stay in contact
// when it changes.
constexpr Vector3 kPlinthSize{1.6f, 0.08f, 1.3f};
constexpr float kPennantPole = 0.4f;
constexpr Vector3 kPennantSize{0.28f, 0.18f, 0.04f};

// Assembles a model under the root: the parts in a "Body" child and, for an upgrade, the gold
// pieces beside it.
void BuildLook(Engine::GameObject& _root, const Look& _look, bool _upgraded)
{
    _root.SetLayer(Kit::GameLayers::World);
    // Only this child is scaled. The plinth and the pennant hang on the root and keep their own
    // size whatever kUpgradeScale is.
    Engine::GameObject& body = *Engine::GameObject::Create("Body", &_root);
    const float scale = _upgraded ? kUpgradeScale : 1.0f;
    body.transform().localScale = Vector3::one() * scale;
    // The body's origin is on the ground, so lifting it by the plinth's height sets it on top of
    // the plinth.
    if (_upgraded)
        body.transform().localPosition = {0, kPlinthSize.y, 0};
    for (const Part& part : _look.Parts)
        Kit::Looks::Mesh(body, part.Name, part.Shape, part.Size, part.Centre, part.Tint);
    if (!_upgraded)
        return;
    // Centred at half its height, so it rests on the ground.
    Kit::Looks::Block(_root, "Plinth", kPlinthSize, {0, kPlinthSize.y / 2, 0}, kUpgradeGold);
    // The scaled model's top above the plinth: for the bell tower 0.08 + 1.65 * 1.2 = 2.06.
    const float top = kPlinthSize.y + _look.Height * scale;
    // The size takes half the pole's length because a capsule is twice its y size; centred half a
    // length above the top, the pole runs from 2.06 to 2.46 on the bell tower.
    Kit::Looks::Mesh(_root, "PennantPole", ePrimitiveType::Capsule, {0.04f, kPennantPole / 2, 0.04f},
                     {0, top + kPennantPole / 2, 0}, kDark);
    // Shifted by half its width so that one edge lies on the pole's axis, and lowered by half its
    // height so that its upper edge meets the pole's end: 2.28 to 2.46 on the bell tower.
    Kit::Looks::Block(_root, "Pennant", kPennantSize,
                      {kPennantSize.x / 2, top + kPennantPole - kPennantSize.y / 2, 0}, kUpgradeGold);
}

// Each instantiation is a separate function with its index and variant built in, so its address
// alone can be registered, with no data to carry along.
template <std::size_t Index, bool Upgraded> void BuildModel(Engine::GameObject& _root)
{
    // The index is not checked here; it is valid because kLookCount does not exceed the table's
    // size.
    BuildLook(_root, Looks()[Index], Upgraded);
}

// The two fold expressions run in index order, first all normal variants and then all upgraded
// ones: 18 registrations for 9 entries.
template <std::size_t... Index> void RegisterAll(std::index_sequence<Index...>)
{
    // Index 0 gives "prefab/structure-bell-tower" and, upgraded,
    // "prefab/structure-bell-tower-upgraded". The structure rows' model paths have to match these
    // strings.
    const auto path = [](std::size_t _index, bool _upgraded)
    { return std::string(Looks()[_index].Path) + (_upgraded ? "-upgraded" : ""); };
    const auto name = [](std::size_t _index, bool _upgraded)
    { return std::string(Looks()[_index].Name) + (_upgraded ? " Upgraded" : ""); };
    (Kit::ObjectTemplates::Register(path(Index, false), name(Index, false), &BuildModel<Index, false>), ...);
    (Kit::ObjectTemplates::Register(path(Index, true), name(Index, true), &BuildModel<Index, true>), ...);
}

// Must equal the number of entries in Looks(), whose size is not known at compile time. A larger
// value would read past the table's end; a smaller one would leave the last entries unregistered.
constexpr std::size_t kLookCount = 9;

} // namespace

// Has to run before a structure model is created by its path. It also builds the table, since the
// paths and names are read from it.
void RegisterStructureTemplates()
{
    RegisterAll(std::make_index_sequence<kLookCount>());
}

} // namespace QF::Game::Components::Structures
