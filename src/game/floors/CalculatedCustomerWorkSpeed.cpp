#include "game/floors/CalculatedCustomerWorkSpeed.h"

#include "game/stages/UsedUpgradeCards.h"

#include <DB_Stage.h>
#include <DB_StageUpgradeType.h>

namespace QF::Game::Components::Stations::Production
{

float CalculatedCustomerWorkSpeed::Get(const Db::CalculatorContext& _context)
{
    const auto stage = Db::RowAs<DB_Stage>(_context.Row.Get<Db::RowPtr>("Stage"));
    float seconds = _context.Row.Get<float>("BaseCustomerWorkSpeed");
    if (!stage)
        return seconds;

    // Only the floor's own stage counts; cards match the floor by row name and the fastest one counts.
    std::vector<Stages::UpgradeCard> cards;
    Stages::AppendUsedCards(*stage, Stages::HasNameOfType(DB_StageUpgradeType::E_CustomerWorkSpeed()), cards);
    return Stages::FastestSeconds(cards, _context.Row.Name(), seconds);
}

} // namespace QF::Game::Components::Stations::Production
