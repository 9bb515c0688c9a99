#pragma once

#include <string_view>

namespace Platform
{
class DebugConsole;
}

namespace QF::Core::Managers
{

// The development commands of the remote debug console: wallet changes, stage jumps and cloud-save
// operations, bound once in this order.
void RegisterDebugCommands(Platform::DebugConsole& _console);

// The wallet source of the balance commands.
inline constexpr std::string_view kDebugCommandSource = "Debug Command";

} // namespace QF::Core::Managers
