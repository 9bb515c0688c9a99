/*
 * Routes haptic presets to the registered device, or to the log when there is none, and records
 * them in a bounded history. The switch, device and history live in one process-wide state.
 */
#include "engine/fx/Haptics.h"

#include "BoundedHistory.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace Engine
{
namespace
{

struct HapticsState
{
    bool enabled = true;
    IHapticsDevice* device = nullptr;
    Detail::BoundedHistory<eHapticPreset> history;
};

HapticsState& State()
{
    // Built on first use, so calls made during static initialization work too.
    static HapticsState state;
    return state;
}

} // namespace

bool Haptics::HapticsEnabled()
{
    return State().enabled;
}
void Haptics::SetHapticsEnabled(bool _enabled)
{
    State().enabled = _enabled;
}

void Haptics::Play(eHapticPreset _preset)
{
    HapticsState& state = State();
    if (!state.enabled)
        return;
    // Recorded with or without a device, but not while haptics are disabled.
    state.history.Push(_preset);
    if (state.device != nullptr)
        state.device->Play(_preset);
    else
        Debug::Log(fmt::format("Haptics: {0}", PresetName(_preset)));
}

// The pointer is borrowed: the device must outlive its registration, and null returns output to
// the log.
void Haptics::SetDevice(IHapticsDevice* _device)
{
    State().device = _device;
}
const std::vector<eHapticPreset>& Haptics::History()
{
    return State().history.Items();
}
void Haptics::ClearHistory()
{
    State().history.Clear();
}
// Also drops the device and turns haptics back on.
void Haptics::Reset()
{
    State() = HapticsState{};
}

std::string_view Haptics::PresetName(eHapticPreset _preset)
{
    switch (_preset)
    {
    case eHapticPreset::Selection:
        return "Selection";
    case eHapticPreset::Light:
        return "Light";
    case eHapticPreset::Medium:
        return "Medium";
    case eHapticPreset::Heavy:
        return "Heavy";
    case eHapticPreset::Success:
        return "Success";
    case eHapticPreset::Warning:
        return "Warning";
    case eHapticPreset::Failure:
        return "Failure";
    }
    return "Unknown";
}

} // namespace Engine
