/*
 * Sends messages to stderr, an optional file and the connected handlers. The four Log methods go
 * through Write, which does the text output under the state's mutex and then calls a snapshot of
 * the handlers with no lock held. The handler list has a mutex of its own. Switching logging off
 * silences the handlers too, as Write returns before it reaches them.
 */
#include "engine/Log.h"

#include "engine/PrivateFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine
{
namespace
{

// The handler list is shared by every thread that logs, so it keeps its own lock.
class LogHandlers final : public Detail::EventCore
{
public:
    std::uint64_t Add(Debug::MessageHandler _handler)
    {
        std::lock_guard lock(m_Mutex);
        const std::uint64_t id = m_NextId++;
        // Shared ownership lets a snapshot keep a handler alive while it runs, even if it is
        // disconnected meanwhile.
        m_Handlers.emplace_back(id, std::make_shared<Debug::MessageHandler>(std::move(_handler)));
        return id;
    }
    void Disconnect(std::uint64_t _id) noexcept override
    {
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Handlers, [_id](const auto& _entry) { return _entry.first == _id; });
    }
    bool Contains(std::uint64_t _id) const noexcept override
    {
        std::lock_guard lock(m_Mutex);
        return std::any_of(m_Handlers.begin(), m_Handlers.end(),
                           [_id](const auto& _entry) { return _entry.first == _id; });
    }
    // Copies pointers, so the lock is held briefly and an Add or Disconnect during a call cannot
    // disturb the caller's loop. A handler disconnected after the copy can still receive that one
    // message.
    std::vector<std::shared_ptr<Debug::MessageHandler>> Snapshot() const
    {
        std::lock_guard lock(m_Mutex);
        std::vector<std::shared_ptr<Debug::MessageHandler>> list;
        list.reserve(m_Handlers.size());
        for (const auto& entry : m_Handlers)
            list.push_back(entry.second);
        return list;
    }

private:
    mutable std::mutex m_Mutex;
    std::uint64_t m_NextId = 1;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Debug::MessageHandler>>> m_Handlers;
};

struct LogState
{
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    std::ofstream file;
    // Set once and never replaced, so Write and Connect read the pointer without holding the mutex
    // above.
    std::shared_ptr<LogHandlers> handlers = std::make_shared<LogHandlers>();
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

// The stack trace reaches the handlers only; stderr and the file get prefix and message, so a
// Warning with the text "low" is written as "warning: low".
void Debug::Write(LogType _type, std::string_view _message, std::string_view _stackTrace)
{
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled)
            return;
        const char* prefix = Prefix(_type);
        if (s.echo)
        {
            // A string_view need not end in a zero byte, so its length is passed along.
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(_message.size()), _message.data());
        }
        if (s.file.is_open())
        {
            s.file << prefix << _message << '\n';
            // Flushed per line, so that a crash does not lose lines still sitting in the stream's
            // buffer.
            s.file.flush();
        }
    }
    const auto handlers = s.handlers->Snapshot();
    // Handlers run outside the lock so that they may log themselves.
    const std::string condition(_message);
    const std::string stackTrace(_stackTrace);
    for (const auto& handler : handlers)
        (*handler)(condition, stackTrace, _type);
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

// The old file is closed before the new one is tried, so after a false result no file is being
// written.
bool Debug::OpenFile(const std::string& _path)
{
    std::lock_guard lock(State().mutex);
    auto& file = State().file;
    if (file.is_open())
        file.close();
    // Has to come before the stream is opened: it gives the file owner-only access, while ofstream
    // would create a missing file with default permissions.
    if (!MakePrivateFile(_path))
        return false;
    file.open(_path, std::ios::out | std::ios::app);
    return file.is_open();
}

void Debug::CloseFile()
{
    std::lock_guard lock(State().mutex);
    State().file.close();
}

Connection Debug::Connect(MessageHandler _handler)
{
    const auto& handlers = State().handlers;
    // The weak pointer keeps a Connection from prolonging the life of the handler list.
    return Connection(std::weak_ptr<Detail::EventCore>(handlers), handlers->Add(std::move(_handler)));
}

} // namespace Engine
