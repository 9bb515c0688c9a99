#pragma once

#include <engine/Log.h>

#include <string>
#include <string_view>

namespace Platform
{

// What the console sends to a terminal: one JSON object per websocket text message,
// {"kind": "reply" | "error" | "log", "text": ..., and for log lines "type": "info" | "warning" | "error"
// and "stack" when there is one}. The terminal sends plain command lines.
class ConsoleMessage
{
public:
    // A command's answer (including the table's own refusals).
    static std::string Reply(std::string_view _text);
    // A message the console refused before it reached the commands.
    static std::string Error(std::string_view _text);
    // A line of the engine log.
    static std::string Log(Engine::LogType _type, std::string_view _text, std::string_view _stackTrace);
};

} // namespace Platform
