#include "game/progress/CalculateCurrentDay.h"

#include "core/utilities/LocalNow.h"

#include <db/TableRow.h>

namespace QF::Game::Components::PlayerProgress
{

std::int32_t CalculateCurrentDay::Get(const Db::CalculatorContext& _context)
{
    const auto firstLogin = _context.Row.Get<Db::DateTime>("FirstLoginTime");
    // Unset (0001-01-01) until the first launch is stamped: no day has been played yet.
    if (firstLogin == Db::DateTime::MinValue())
        return 0;
    return (Core::Utilities::LocalNow() - firstLogin).Days();
}

} // namespace QF::Game::Components::PlayerProgress
