#pragma once

#include <memory>

class DB_BoostType;

namespace QF::Game::Components::PlayerProgress
{

// Over the active boosts in table order whose boost row exists and whose BoostType is _type: the product
// (1 when none) and the sum (0 when none) of the boosts' Multiplier.
float ActiveBoostMultiplierProduct(const std::shared_ptr<DB_BoostType>& _type);
float ActiveBoostMultiplierSum(const std::shared_ptr<DB_BoostType>& _type);

} // namespace QF::Game::Components::PlayerProgress
