#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// Plane.CurrentSpeed: the worker type's speed with its stage's PlaneSpeed cards, equipment and boosts.
class CalculatePlaneSpeed final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
