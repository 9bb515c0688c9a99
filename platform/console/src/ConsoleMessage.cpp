#include "ConsoleMessage.h"

#include <nlohmann/json.hpp>

namespace Platform
{
namespace
{

std::string Dump(const nlohmann::json& _message)
{
    // Texts from the game may hold bytes that are not UTF-8; they are sent replaced, never thrown on.
    return _message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string_view TypeName(Engine::LogType _type)
{
    if (_type == Engine::LogType::Log)
        return "info";
    if (_type == Engine::LogType::Warning)
        return "warning";
    return "error"; // errors and caught exceptions
}

} // namespace

std::string ConsoleMessage::Reply(std::string_view _text)
{
    return Dump({{"kind", "reply"}, {"text", _text}});
}

std::string ConsoleMessage::Error(std::string_view _text)
{
    return Dump({{"kind", "error"}, {"text", _text}});
}

std::string ConsoleMessage::Log(Engine::LogType _type, std::string_view _text, std::string_view _stackTrace)
{
    nlohmann::json message = {{"kind", "log"}, {"type", TypeName(_type)}, {"text", _text}};
    if (!_stackTrace.empty())
        message["stack"] = _stackTrace;
    return Dump(message);
}

} // namespace Platform
