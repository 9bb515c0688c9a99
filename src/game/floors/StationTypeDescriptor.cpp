/*
 * Maps a station type to its fixed facts: which component to add, how dirt and guest animation
 * look, the seat height and where the worker stands. The facts sit in one constexpr table whose
 * row number equals the enum value, so a lookup is a bounds check and an index, with no search. A
 * compile-time check holds the table to that order. Callers get a reference into the table, which
 * lives as long as the program.
 */
#include "game/floors/StationTypeDescriptor.h"

#include "game/floors/Station_Arcade.h"
#include "game/floors/Station_Bar.h"
#include "game/floors/Station_Cinema.h"
#include "game/floors/Station_Gym.h"
#include "game/floors/Station_Reception.h"
#include "game/floors/Station_Restaurant.h"
#include "game/floors/Station_Rooms.h"
#include "game/floors/Station_Solarium.h"
#include "game/floors/Station_Suite.h"
#include "game/floors/Station_Yoga.h"

#include <engine/GameObject.h>

#include <array>

namespace QF::Game::Components::Stations::Production
{
namespace
{

using StationType = Station::StationType;

// The body's height on a restaurant's and a bar's seat.
constexpr float kRestaurantSeatHeight = 0.25f;
constexpr float kBarSeatHeight = 0.6f;

// Each instantiation has the same signature whatever T is, so its address fits the AddStation
// field; the new component is handed back as its Station base.
template <class T> Station& Add(Engine::GameObject& _object)
{
    return *_object.AddComponent<T>();
}

// Cafe and Sauna have no class of their own.
constexpr std::array<StationTypeDescriptor, kStationTypeCount> kDescriptors = {{
    {.Type = StationType::Reception, .AddStation = &Add<Station_Reception>, .WorkAtFirstPoint = true},
    {.Type = StationType::Room, .AddStation = &Add<Station_Rooms>, .DirtLook = eStationDirtLook::Object},
    {.Type = StationType::Restaurant,
     .AddStation = &Add<Station_Restaurant>,
     .DirtLook = eStationDirtLook::ShrinkingBlendShape,
     .SeatHeight = kRestaurantSeatHeight,
     .Animation = eStationAnimation::Triggers,
     .AnimationStart = "Eat",
     .AnimationEnd = "Idle"},
    {.Type = StationType::Bar,
     .AddStation = &Add<Station_Bar>,
     .SeatHeight = kBarSeatHeight,
     .Animation = eStationAnimation::Bool,
     .AnimationStart = "Drink",
     .AnimationEnd = "Drink"},
    {.Type = StationType::Solarium, .AddStation = &Add<Station_Solarium>},
    {.Type = StationType::Gym,
     .AddStation = &Add<Station_Gym>,
     .DirtLook = eStationDirtLook::BlendShape,
     .Animation = eStationAnimation::Bool,
     .AnimationStart = "IsMoving",
     .AnimationEnd = "IsMoving"},
    {.Type = StationType::Cafe, .AddStation = &Add<Station>},
    {.Type = StationType::Cinema, .AddStation = &Add<Station_Cinema>},
    {.Type = StationType::Sauna, .AddStation = &Add<Station>},
    {.Type = StationType::Yoga,
     .AddStation = &Add<Station_Yoga>,
     .DirtLook = eStationDirtLook::BlendShape,
     .Animation = eStationAnimation::Bool,
     .AnimationStart = "Yoga",
     .AnimationEnd = "Yoga"},
    {.Type = StationType::Arcade,
     .AddStation = &Add<Station_Arcade>,
     .DirtLook = eStationDirtLook::BlendShape,
     .Animation = eStationAnimation::Bool,
     .AnimationStart = "PlayGame",
     .AnimationEnd = "PlayGame"},
    {.Type = StationType::Suite, .AddStation = &Add<Station_Suite>},
}};

// Row i is the row of type i: with as many rows as types, every type has exactly one.
constexpr bool EveryRowAtItsType()
{
    // With too few rows, the array fills up with default rows of type Reception (0), which fail
    // here at their own index. Two swapped rows fail as well.
    for (std::size_t i = 0; i < kDescriptors.size(); ++i)
        if (static_cast<std::size_t>(kDescriptors[i].Type) != i)
            return false;
    return true;
}
// Without this, a type inserted in the middle of the enumeration would silently shift the later
// lookups by one row.
static_assert(EveryRowAtItsType(), "one row a station type, in the order of the enumeration");

} // namespace

const StationTypeDescriptor& GetStationTypeDescriptor(Station::StationType _type)
{
    const auto index = static_cast<std::size_t>(_type);
    // A negative value turns into a huge index in the cast, so this single comparison covers both
    // ends of the range. The call must not return, as the indexing below has no check of its own.
    if (index >= kDescriptors.size())
        ThrowUnknownStationType(_type);
    return kDescriptors[index];
}

} // namespace QF::Game::Components::Stations::Production
