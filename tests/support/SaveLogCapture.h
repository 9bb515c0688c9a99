/*
 * Filters captured log lines down to the errors, in log order, or to a yes-or-no answer about one
 * line.
 */
#pragma once

#include "LogCapture.h"

#include <algorithm>
#include <string>
#include <vector>

// Views of a log capture for the save and singleton tests.
inline std::vector<std::string> ErrorLines(const QF::Tests::LogCapture& _log)
{
    std::vector<std::string> errors;
    for (const auto& [type, line] : _log.Lines)
        if (type == Engine::LogType::Error)
            errors.push_back(line);
    return errors;
}

inline bool HasLine(const QF::Tests::LogCapture& _log, const std::string& _line)
{
    // Compares the whole text and ignores the type; a substring does not match.
    return std::any_of(_log.Lines.begin(), _log.Lines.end(),
                       [&](const auto& _entry) { return _entry.second == _line; });
}
