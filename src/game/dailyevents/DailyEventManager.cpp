#include "game/dailyevents/DailyEventManager.h"

#include <DB_DailyEvent.h>
#include <DB_PlayerProgress.h>
#include <engine/Scheduler.h>

namespace QF::Game::Components::DailyEvents
{

Engine::Task<void> DailyEventManager::DOInitialization()
{
    currentDay = DB_PlayerProgress::E_Default()->CurrentDay();
    currentDailyEvent = currentDay >= 0 && currentDay < DB_DailyEvent::CountEntities()
                            ? DB_DailyEvent::GetEntity(currentDay)
                            : nullptr;
    co_await Engine::Scheduler::NextFrame();
}

Db::TimeSpan DailyEventManager::GetRemainingTime() const
{
    // A row left behind by a database rebuild (a cloud restore, until this step runs again) counts as none.
    if (currentDailyEvent == nullptr || !currentDailyEvent->IsValid())
        return {};
    return currentDailyEvent->RemainingTime().ToTimeSpan();
}

} // namespace QF::Game::Components::DailyEvents
