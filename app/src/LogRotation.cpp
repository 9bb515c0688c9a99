/*
 * Sets oversized logs aside by renaming them, and a file system error skips that one log instead
 * of throwing.
 */
#include "LogRotation.h"

#include "GameRunner.h"

#include "platform/core/ServiceRecorder.h"

#include <filesystem>
#include <system_error>

namespace Hotel
{

std::vector<std::string> LogFileNames()
{
    return {kLogFileName, std::string(Platform::ServiceRecorder::kAnalyticsFile),
            std::string(Platform::ServiceRecorder::kServicesFile)};
}

std::vector<std::string> RotateLogs(const std::string& _folder, std::uintmax_t _limit)
{
    namespace fs = std::filesystem;
    std::vector<std::string> rotated;
    for (const std::string& name : LogFileNames())
    {
        const fs::path path = fs::path(_folder) / name;
        std::error_code error;
        // A missing log fails the first test. A failed file_size returns the largest uintmax_t,
        // which passes as too large, so the check of error must come last.
        if (!fs::is_regular_file(path, error) || fs::file_size(path, error) <= _limit || error)
            continue;
        fs::rename(path, fs::path(_folder) / (name + ".1"), error);
        if (!error)
            rotated.push_back(name);
    }
    return rotated;
}

} // namespace Hotel
