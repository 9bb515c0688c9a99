#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// PlayerProgress.NextStage: the stage after the current one, at a chapter's last stage the next chapter's
// first.
class CalculateNextStage final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
