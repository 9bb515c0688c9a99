#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// PlayerProgress.NextChapter: the Chapter row after the current one; none at the last chapter.
class CalculateNextChapter final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
