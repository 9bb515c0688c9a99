#pragma once

#include "platform/core/ChildPrograms.h"

#include <cstddef>
#include <string_view>

namespace Platform
{

// Shows a notification on the desktop with the notify-send program, started directly with its arguments
// (no shell), so titles and bodies reach it as they are.
class DesktopNotifier
{
public:
    static constexpr std::string_view kProgram = "notify-send";

    // Starts notify-send found on the PATH of the process. False when it is not there or cannot start.
    bool Show(std::string_view _title, std::string_view _body);
    // Collects children that have finished; returns how many are still running.
    std::size_t CollectFinished() { return m_Programs.CollectFinished(); }

private:
    ChildPrograms m_Programs;
};

} // namespace Platform
