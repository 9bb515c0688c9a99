#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// PlayerProgress.CurrentStage: the current chapter's stage at CurrentStageIndex; none when there is none.
class CalculateCurrentStage final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
