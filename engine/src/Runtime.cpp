/*
 * Puts shared engine state back to its start: the frame loop is reset, the safe area cleared, then
 * callbacks added through AddRuntimeReset run in registration order.
 */
#include "engine/Runtime.h"

#include "engine/FrameLoop.h"
#include "engine/Input.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{

struct RuntimeReset
{
    std::string Name;
    std::function<void()> Reset;
};

std::vector<RuntimeReset>& Resets()
{
    static std::vector<RuntimeReset> resets;
    return resets;
}

} // namespace

void ResetRuntime()
{
    FrameLoop::Reset(); // the data assets are unloaded with it
    Screen::ClearSafeArea();
    for (const RuntimeReset& reset : Resets())
        reset.Reset();
}

void AddRuntimeReset(std::string_view _name, std::function<void()> _reset)
{
    auto& resets = Resets();
    // The first callback under a name stays; registering the name again does nothing, so no reset
    // runs twice.
    if (std::any_of(resets.begin(), resets.end(), [&](const RuntimeReset& _r) { return _r.Name == _name; }))
        return;
    resets.push_back({std::string(_name), std::move(_reset)});
}

} // namespace Engine
