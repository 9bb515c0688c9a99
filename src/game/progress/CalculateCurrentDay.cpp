#include "game/progress/CalculateCurrentDay.h"

#include "game/progress/LocalNow.h"

#include <db/TableRow.h>

namespace QF::Game::Components::PlayerProgress
{

std::int32_t CalculateCurrentDay::Get(const Db::CalculatorContext& _context)
{
    return (LocalNow() - _context.Row.Get<Db::DateTime>("FirstLoginTime")).Days();
}

} // namespace QF::Game::Components::PlayerProgress
