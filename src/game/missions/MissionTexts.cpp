/*
 * Turns a mission row into what the interface displays, a filled-in title and a progress fraction,
 * without changing the row.
 */
#include "game/missions/MissionTexts.h"

#include "core/utilities/StringExtensions.h"

#include <DB_MissionData.h>
#include <DB_MissionType.h>
#include <DB_Stage.h>

namespace QF::Game::Components::Missions
{

std::string MissionTitle(const DB_MissionData& _mission)
{
    const auto type = _mission.MissionType();
    if (!type)
        return {};
    const auto stage = _mission.Station();
    // A required amount of 4 is shown as 5; a missing stage leaves its place empty.
    return Core::Utilities::StringExtensions::FormatWith(
        type->Description(), {std::to_string(_mission.RequiredAmount() + 1), stage ? stage->name() : ""});
}

float MissionProgress(const DB_MissionData& _mission)
{
    const std::int32_t required = _mission.RequiredAmount();
    if (required <= 0)
        return 1.0f;
    // Converted before dividing, so 3 of 4 gives 0.75 instead of an integer 0.
    return static_cast<float>(_mission.CompletedAmount()) / static_cast<float>(required);
}

} // namespace QF::Game::Components::Missions
