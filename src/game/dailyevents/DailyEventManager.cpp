#include "game/dailyevents/DailyEventManager.h"

#include "core/utilities/LocalNow.h"

#include <DB_PlayerProgress.h>

namespace QF::Game::Components::DailyEvents
{

Db::TimeSpan DailyEventManager::GetRemainingTime() const
{
    const auto progress = DB_PlayerProgress::E_Default();
    const Db::DateTime firstLogin = progress->FirstLoginTime();
    if (firstLogin == Db::DateTime::MinValue())
        return {};
    return firstLogin.AddDays(progress->CurrentDay() + 1) - Core::Utilities::LocalNow();
}

} // namespace QF::Game::Components::DailyEvents
