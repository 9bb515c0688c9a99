#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Stages
{

// Stage.CurrentIncrementalLevel: the floor levels bought on the stage, the sum over its floors of
// max(CurrentIncrementalLevel, 0). A floor's unlock (level 0) adds nothing, a locked floor (-1) nothing.
std::int32_t StageCurrentIncrementalLevel(const Db::CalculatorContext& _context);

// Stage.RequiredIncrementalLevel: the levels at which the stage is complete, the sum over its floors of
// (number of level rows - 1): every level of every floor bought.
std::int32_t StageRequiredIncrementalLevel(const Db::CalculatorContext& _context);

// Chapter.CurrentStage: the player's current stage while the chapter is the current chapter, else none.
Db::Value ChapterCurrentStage(const Db::CalculatorContext& _context);

// Registers the three under their formula names ("Stage.CurrentIncrementalLevel" ...).
void RegisterStageFormulas(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Stages
