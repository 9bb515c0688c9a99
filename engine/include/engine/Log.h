#pragma once

#include "engine/Event.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{

enum class LogType
{
    Log,
    Warning,
    Error,
    Exception, // an exception the engine caught; handlers get its stack trace (may be empty)
};

// The engine log: every line goes to standard error and, once a file is opened, to that file.
class Debug
{
public:
    using MessageHandler =
        std::function<void(const std::string& _condition, const std::string& _stackTrace, LogType)>;

    static void Log(std::string_view _message);
    static void LogWarning(std::string_view _message);
    static void LogError(std::string_view _message);
    static void LogException(std::string_view _message, std::string_view _stackTrace = {});
    static void Write(LogType _type, std::string_view _message, std::string_view _stackTrace = {});

    // Global switch: when off, nothing is written and no event is raised.
    static void SetEnabled(bool _enabled);
    static bool IsEnabled();
    // When off, lines still reach the file and the handlers but not standard error (tests).
    static void SetEchoToStderr(bool _echo);

    // Opens (appending) the log file; returns false when it cannot be opened.
    static bool OpenFile(const std::string& _path);
    static void CloseFile();

    // The log-message event; handlers run on the thread that logs, outside the log's lock. The handler
    // stays subscribed while the connection lives.
    static Connection Connect(MessageHandler _handler);
};

} // namespace Engine
