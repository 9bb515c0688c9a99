#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Hotel
{

// The logs that every run appends to: hotel.log, analytics.jsonl and services.jsonl.
std::vector<std::string> LogFileNames();

// A log larger than this at start-up is set aside.
inline constexpr std::uintmax_t kMaxLogBytes = 5 * 1024 * 1024;

// Renames each log of `_folder` larger than `_limit` to "<name>.1", replacing the one set aside before, so a
// log keeps at most one earlier file. Run while the data folder is held, before the logs are opened. Returns
// the names of the logs set aside.
std::vector<std::string> RotateLogs(const std::string& _folder, std::uintmax_t _limit = kMaxLogBytes);

} // namespace Hotel
