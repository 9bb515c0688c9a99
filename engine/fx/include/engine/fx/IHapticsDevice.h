#pragma once

namespace Engine
{

enum class eHapticPreset
{
    Selection,
    Light,
    Medium,
    Heavy,
    Success,
    Warning,
    Failure,
};

// The vibration motor of a phone; the desktop and headless builds have none.
class IHapticsDevice
{
public:
    virtual ~IHapticsDevice() = default;
    virtual void Play(eHapticPreset _preset) = 0;
};

} // namespace Engine
