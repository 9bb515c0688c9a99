#pragma once

#include <db/DateTime.h>

namespace QF::Game::Components::PlayerProgress
{

// The local now of the game clock as a local date-time value.
Db::DateTime LocalNow();

} // namespace QF::Game::Components::PlayerProgress
