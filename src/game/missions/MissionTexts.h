#pragma once

#include <string>

class DB_MissionData;

namespace QF::Game::Components::Missions
{

// The title of a mission, as the heads-up button and the popup's lines show it: its type's description with
// the required amount + 1 as "{0}" and the stage's row name as "{1}"; empty without a type.
std::string MissionTitle(const DB_MissionData& _mission);

// The share of the mission done, completed over required (it may pass 1); a required amount of 0 or less
// reads as done.
float MissionProgress(const DB_MissionData& _mission);

} // namespace QF::Game::Components::Missions
