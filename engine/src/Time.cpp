/*
 * Keeps the global frame clock: BeginFrame advances scaled and unscaled time in integer units and
 * derives the float deltas from them.
 */
#include "engine/Time.h"

#include <cmath>

namespace Engine
{

void Time::SetTimeScale(float _scale)
{
    s_TimeScale = _scale < 0.0f ? 0.0f : _scale;
}

void Time::BeginFrame(TimeUnits _unscaledUnits)
{
    if (_unscaledUnits < 0)
        _unscaledUnits = 0;
    // 100 units at scale 0.25 add 25; at scale 0 game time stands still while unscaled time runs
    // on.
    const auto scaled =
        static_cast<TimeUnits>(std::llround(static_cast<double>(_unscaledUnits) * s_TimeScale));
    s_UnscaledDeltaUnits = _unscaledUnits;
    s_DeltaUnits = scaled;
    s_UnscaledUnits += _unscaledUnits;
    s_GameUnits += scaled;
    s_UnscaledDeltaTime = static_cast<float>(UnitsToSeconds(_unscaledUnits));
    s_DeltaTime = static_cast<float>(UnitsToSeconds(scaled));
    ++s_FrameCount;
}

void Time::Reset()
{
    s_DeltaTime = s_UnscaledDeltaTime = 0.0f;
    s_TimeScale = 1.0f;
    s_GameUnits = s_UnscaledUnits = s_DeltaUnits = s_UnscaledDeltaUnits = 0;
    s_FrameCount = 0;
}

} // namespace Engine
