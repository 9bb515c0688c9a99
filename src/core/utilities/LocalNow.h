#pragma once

#include <db/DateTime.h>

namespace QF::Core::Utilities
{

// The local now of the game clock as a local date-time value.
Db::DateTime LocalNow();

} // namespace QF::Core::Utilities
