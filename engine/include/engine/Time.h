#pragma once

#include <cstdint>

namespace Engine
{

// Engine time is kept in integer units so that loops measured in milliseconds never drift:
// one unit is 1/60000 s, so a 1/60 s frame is exactly 1000 units and 1 ms is exactly 60 units.
using TimeUnits = std::int64_t;
inline constexpr TimeUnits kUnitsPerSecond = 60000;
inline constexpr TimeUnits kUnitsPerMillisecond = kUnitsPerSecond / 1000;
inline constexpr TimeUnits kUnitsPerHeadlessFrame = kUnitsPerSecond / 60;

constexpr TimeUnits MillisecondsToUnits(std::int64_t _ms)
{
    return _ms * kUnitsPerMillisecond;
}
constexpr double UnitsToSeconds(TimeUnits _units)
{
    return static_cast<double>(_units) / kUnitsPerSecond;
}

// Frame time as components read it. Written only by the frame loop.
class Time
{
public:
    // Fixed physics step in seconds (also read by the splash bar).
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr TimeUnits kFixedStepUnits = kUnitsPerSecond / 50;

    static float deltaTime() { return s_DeltaTime; }
    static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float timeScale() { return s_TimeScale; }
    static void SetTimeScale(float _scale);
    // Scaled seconds since start ("game time").
    static double time() { return UnitsToSeconds(s_GameUnits); }
    static double unscaledTime() { return UnitsToSeconds(s_UnscaledUnits); }
    static std::int64_t frameCount() { return s_FrameCount; }

    static TimeUnits GameUnits() { return s_GameUnits; }
    static TimeUnits UnscaledUnits() { return s_UnscaledUnits; }
    static TimeUnits DeltaUnits() { return s_DeltaUnits; }
    static TimeUnits UnscaledDeltaUnits() { return s_UnscaledDeltaUnits; }

    // Frame loop only: starts a new frame that lasted `_unscaledUnits` of real (or virtual) time.
    static void BeginFrame(TimeUnits _unscaledUnits);
    // Back to frame 0 and time 0 (tests and restarts).
    static void Reset();

private:
    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline float s_TimeScale = 1.0f;
    static inline TimeUnits s_GameUnits = 0;
    static inline TimeUnits s_UnscaledUnits = 0;
    static inline TimeUnits s_DeltaUnits = 0;
    static inline TimeUnits s_UnscaledDeltaUnits = 0;
    static inline std::int64_t s_FrameCount = 0;
};

} // namespace Engine
