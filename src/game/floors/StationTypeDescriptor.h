#pragma once

#include "game/floors/Station.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Stations::Production
{

// How a station's work point shows its dirt.
enum class eStationDirtLook
{
    None,
    // The point's dirt object is shown or hidden.
    Object,
    // The dirt model's clean blend shape goes down to dirty and up to clean.
    BlendShape,
    // The blend shape, and a cleaned plate shrinks away (dirt brings it back at full size).
    ShrinkingBlendShape,
};

// What a guest's animator plays during a stay.
enum class eStationAnimation
{
    None,
    // One trigger at the start, another at the end.
    Triggers,
    // One bool, on for the stay.
    Bool,
};

// The facts that differ by station type, one row a type.
struct StationTypeDescriptor
{
    Station::StationType Type = Station::StationType::Reception;
    // Adds the station component a slot of this type is built with to `_object`.
    Station& (*AddStation)(Engine::GameObject& _object) = nullptr;
    eStationDirtLook DirtLook = eStationDirtLook::None;
    // The guest's body height on the seat while there; none where the guest stands.
    std::optional<float> SeatHeight = std::nullopt;
    // A worker's job is at the station's first work point (the check-in), not at the point of the job.
    bool WorkAtFirstPoint = false;
    eStationAnimation Animation = eStationAnimation::None;
    // The animator parameters: the trigger at the start and the one at the end, or the bool (both the same).
    std::string_view AnimationStart = {};
    std::string_view AnimationEnd = {};
};

// One row for each value of Station::StationType, Reception (0) to Suite, the last.
inline constexpr std::size_t kStationTypeCount = static_cast<std::size_t>(Station::StationType::Suite) + 1;

// The row of `_type`. Throws std::out_of_range for a type outside the enumeration.
const StationTypeDescriptor& GetStationTypeDescriptor(Station::StationType _type);

} // namespace QF::Game::Components::Stations::Production
