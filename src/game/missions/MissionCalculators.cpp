/*
 * Adds the completion calculator to the given registry under a text key, which renaming the class
 * would not change.
 */
#include "game/missions/MissionCalculators.h"

#include "game/kit/Calculators.h"
#include "game/missions/CalculateMissionIsComplete.h"

namespace QF::Game::Components::Missions
{

void RegisterMissionCalculators(Db::CalculatorRegistry& _registry)
{
    Kit::AddCalculator<CalculateMissionIsComplete>(_registry, "CalculateMissionIsComplete");
}

} // namespace QF::Game::Components::Missions
