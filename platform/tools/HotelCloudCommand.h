#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace Platform::Tools
{

// Exit statuses of hotel-cloud.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1; // the store refused or lacks what was asked for
constexpr int kExitBadUse = 2;

// Runs one hotel-cloud command (the arguments after the program name); results go to _out, errors to _err.
int RunHotelCloud(std::span<const std::string_view> _args, std::ostream& _out, std::ostream& _err);

} // namespace Platform::Tools
