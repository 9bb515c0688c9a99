#pragma once

#include "engine/fx/IHapticsDevice.h"

#include <string_view>
#include <vector>

namespace Engine
{

// Haptic feedback presets behind one global switch (the player's setting). Without a device (desktop and
// headless) a preset is logged and does nothing else. Every preset that passes the switch is recorded.
class Haptics
{
public:
    static bool HapticsEnabled();
    static void SetHapticsEnabled(bool _enabled);

    static void Play(eHapticPreset _preset);

    // The device that plays presets (owned elsewhere); nullptr for none.
    static void SetDevice(IHapticsDevice* _device);

    // Presets played since the last ClearHistory, in order (the latest few thousand).
    static const std::vector<eHapticPreset>& History();
    static void ClearHistory();
    // Switch on, no device, empty history (tests).
    static void Reset();

    static std::string_view PresetName(eHapticPreset _preset);
};

} // namespace Engine
