#include "engine/RoutineSlot.h"

namespace Engine
{

RoutineSlot::~RoutineSlot()
{
    Stop();
}

void RoutineSlot::Stop() noexcept
{
    // Cancelling only marks the run's waits (see Scheduler), so it never throws.
    if (m_Source)
        m_Source->Cancel();
}

} // namespace Engine
