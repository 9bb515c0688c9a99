/*
 * Folds the multipliers of one type's active boosts into a single number. Both public functions
 * share one walk over the table and differ only in start value and operator, so a filter change in
 * the walk reaches both.
 */
#include "game/progress/ActiveBoosts.h"

#include <DB_ActiveBoost.h>
#include <DB_Boost.h>
#include <DB_BoostType.h>

#include <functional>

namespace QF::Game::Components::PlayerProgress
{

namespace
{

void ForEachMultiplier(const std::shared_ptr<DB_BoostType>& _type, const std::function<void(float)>& _use)
{
    DB_ActiveBoost::ForEachEntity(
        [&](DB_ActiveBoost& _active)
        {
            const auto boost = _active.Boost();
            if (boost && Db::SameRow(boost->BoostType(), _type))
                _use(boost->Multiplier());
        });
}

} // namespace

float ActiveBoostMultiplierProduct(const std::shared_ptr<DB_BoostType>& _type)
{
    float product = 1.0f;
    ForEachMultiplier(_type, [&product](float _multiplier) { product *= _multiplier; });
    return product;
}

float ActiveBoostMultiplierSum(const std::shared_ptr<DB_BoostType>& _type)
{
    // Multipliers 2 and 3 give 5 here but 6 as a product.
    float sum = 0.0f;
    ForEachMultiplier(_type, [&sum](float _multiplier) { sum += _multiplier; });
    return sum;
}

} // namespace QF::Game::Components::PlayerProgress
