#pragma once

namespace Platform
{

// The global switch of haptic feedback. The desktop has no vibration motor: setting it is logged and
// recorded (channel Services, service "haptics") and does nothing else.
class Haptics
{
public:
    Haptics() = delete;

    static bool HapticsEnabled();
    static void SetHapticsEnabled(bool _enabled);
    // Back to on (tests).
    static void Reset();
};

} // namespace Platform
