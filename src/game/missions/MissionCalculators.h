#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::Missions
{

// Registers the calculator of the missions' column: MissionData.IsCompleted.
void RegisterMissionCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Missions
