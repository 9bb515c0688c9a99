#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

namespace Engine
{
namespace
{

struct LogState
{
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    std::ofstream file;
    int nextId = 1;
    std::vector<std::pair<int, Debug::MessageHandler>> handlers;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(LogType _type)
{
    switch (_type)
    {
    case LogType::Warning:
        return "warning: ";
    case LogType::Error:
        return "error: ";
    case LogType::Exception:
        return "exception: ";
    case LogType::Log:
        break;
    }
    return "";
}

} // namespace

void Debug::Log(std::string_view _message)
{
    Write(LogType::Log, _message);
}
void Debug::LogWarning(std::string_view _message)
{
    Write(LogType::Warning, _message);
}
void Debug::LogError(std::string_view _message)
{
    Write(LogType::Error, _message);
}
void Debug::LogException(std::string_view _message, std::string_view _stackTrace)
{
    Write(LogType::Exception, _message, _stackTrace);
}

void Debug::Write(LogType _type, std::string_view _message, std::string_view _stackTrace)
{
    auto& s = State();
    std::vector<MessageHandler> handlers;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled)
            return;
        const char* prefix = Prefix(_type);
        if (s.echo)
        {
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(_message.size()), _message.data());
        }
        if (s.file.is_open())
        {
            s.file << prefix << _message << '\n';
            s.file.flush();
        }
        for (auto& [id, handler] : s.handlers)
            handlers.push_back(handler);
    }
    // Handlers run outside the lock so that they may log themselves.
    const std::string condition(_message);
    const std::string stackTrace(_stackTrace);
    for (auto& handler : handlers)
        handler(condition, stackTrace, _type);
}

void Debug::SetEnabled(bool _enabled)
{
    std::lock_guard lock(State().mutex);
    State().enabled = _enabled;
}

bool Debug::IsEnabled()
{
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Debug::SetEchoToStderr(bool _echo)
{
    std::lock_guard lock(State().mutex);
    State().echo = _echo;
}

bool Debug::OpenFile(const std::string& _path)
{
    std::lock_guard lock(State().mutex);
    auto& file = State().file;
    if (file.is_open())
        file.close();
    file.open(_path, std::ios::out | std::ios::app);
    return file.is_open();
}

void Debug::CloseFile()
{
    std::lock_guard lock(State().mutex);
    State().file.close();
}

int Debug::AddHandler(MessageHandler _handler)
{
    std::lock_guard lock(State().mutex);
    const int id = State().nextId++;
    State().handlers.emplace_back(id, std::move(_handler));
    return id;
}

void Debug::RemoveHandler(int _id)
{
    std::lock_guard lock(State().mutex);
    auto& handlers = State().handlers;
    std::erase_if(handlers, [_id](const auto& entry) { return entry.first == _id; });
}

} // namespace Engine
