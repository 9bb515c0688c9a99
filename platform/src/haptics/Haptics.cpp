/*
 * Keeps one process-wide switch for haptic feedback, atomic so that threads can read and set it
 * without a lock, and logs and records each call to its setter.
 */
#include "platform/haptics/Haptics.h"

#include "platform/core/ServiceRecorder.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <atomic>

namespace Platform
{
namespace
{

std::atomic<bool> g_Enabled{true};

} // namespace

bool Haptics::HapticsEnabled()
{
    return g_Enabled.load();
}

void Haptics::SetHapticsEnabled(bool _enabled)
{
    g_Enabled.store(_enabled);
    Engine::Debug::Log(
        fmt::format("[Haptics] feedback {0} (no device on the desktop)", _enabled ? "on" : "off"));
    ServiceRecorder::Record(eServiceChannel::Services, "haptics", "set_enabled", {{"enabled", _enabled}});
}

void Haptics::Reset()
{
    // Stored directly, so a reset leaves no log line or record.
    g_Enabled.store(true);
}

} // namespace Platform
