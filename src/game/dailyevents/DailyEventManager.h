#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/TimeSpan.h>
#include <engine/Task.h>

#include <cstdint>
#include <memory>

class DB_DailyEvent;

namespace QF::Game::Components::DailyEvents
{

// The game day: whole days since the player's first start, fixed at start-up together with its DailyEvent
// row (row index n is day n). A game that runs past a day boundary keeps that day until the step runs again
// (the next start-up, or a cloud restore).
class DailyEventManager : public Core::Managers::SingletonManager<DailyEventManager>
{
public:
    // Reads PlayerProgress.CurrentDay once and takes the DailyEvent row at that index (none below 0 or past
    // the last row), then waits one frame.
    Engine::Task<void> DOInitialization() override;

    std::int32_t CurrentDay() const { return currentDay; }
    // None while the day has no row, or before the start-up step.
    const std::shared_ptr<DB_DailyEvent>& CurrentDailyEvent() const { return currentDailyEvent; }

    // The time left in the game day (the day's RemainingTime column, read anew); zero without a current
    // daily event.
    Db::TimeSpan GetRemainingTime() const;

private:
    std::int32_t currentDay = 0;
    std::shared_ptr<DB_DailyEvent> currentDailyEvent;
};

} // namespace QF::Game::Components::DailyEvents
