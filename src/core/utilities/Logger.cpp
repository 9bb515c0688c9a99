/*
 * Formats tagged lines, sends them to the engine log and then copies them to the label of the
 * logger in use. The static entry points work without a logger object: they reach one through
 * Instance(), and skip the label when there is none. Registering a logger stores it in the shared
 * handle and connects it to the engine's log event, through which exceptions arrive. Label lines
 * all pass through AppendPlain, which checks for a label and trims the list.
 */
#include "core/utilities/Logger.h"

#include <engine/Log.h>
#include <engine/Scene.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace QF::Core::Utilities
{

namespace
{

Engine::Handle<Logger> s_Instance;

// Clamping comes first so that a channel outside 0..1 still fits two hex digits: 1.7 gives 255,
// and 0.5 gives 127.5, which rounds to 128.
int ToByte(float _channel)
{
    return static_cast<int>(std::lround(std::clamp(_channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void Logger::Log(std::string_view _tag, std::string_view _message, bool _isLogging)
{
    if (!_isLogging)
        return;
    std::string line = FormatLine(_tag, _message);
    Engine::Debug::Log(line);
    if (Logger* logger = Instance())
        logger->AppendPlain(std::move(line));
}

void Logger::LogWarning(std::string_view _tag, std::string_view _message)
{
    const std::string line = FormatLine(_tag, _message);
    Engine::Debug::LogWarning(line);
    if (Logger* logger = Instance())
        logger->AppendWarning(line);
}

void Logger::LogError(std::string_view _tag, std::string_view _message)
{
    const std::string line = FormatLine(_tag, _message);
    Engine::Debug::LogError(line);
    if (Logger* logger = Instance())
        logger->AppendError(line);
}

Logger* Logger::Instance()
{
    if (Logger* live = s_Instance.Get())
        return live;
    // A logger found here is registered at once, so later calls take the short path above and it
    // starts receiving exceptions.
    Logger* found = Engine::SceneManager::FindFirstActive<Logger>();
    if (found != nullptr)
        found->Register();
    return found;
}

void Logger::OnCreated()
{
    // A second logger only warns. It is neither stored nor connected, so an exception is not
    // mirrored by two loggers.
    if (s_Instance.Get() != nullptr && s_Instance.Get() != this)
    {
        Engine::Debug::LogWarning(kDuplicateWarning);
        return;
    }
    Register();
}

void Logger::OnDestroyed()
{
    // The connected callback captures this, so it must be disconnected before the object goes
    // away.
    Unsubscribe();
}

void Logger::Register()
{
    s_Instance = this;
    Subscribe();
}

void Logger::Subscribe()
{
    // Register can run twice for one logger, from Instance() and again from OnCreated; the first
    // connection is kept.
    if (m_LogConnection.IsConnected())
        return;
    m_LogConnection = Engine::Debug::Connect(
        [this](const std::string& _condition, const std::string& _stackTrace, Engine::LogType _type)
        { EngineLogCallback(_condition, _stackTrace, _type); });
}

void Logger::Unsubscribe()
{
    m_LogConnection.Disconnect();
}

void Logger::EngineLogCallback(const std::string& _condition, const std::string& _stackTrace,
                               Engine::LogType _type)
{
    // Lines from LogWarning and LogError are appended by those methods themselves; accepting their
    // types here would show them twice.
    if (_type != Engine::LogType::Exception)
        return;
    std::string trace = _stackTrace;
    // Drops the last character of the trace, whatever it is; pop_back on an empty string is
    // undefined, hence the test.
    if (!trace.empty())
        trace.pop_back();
    AppendError(_condition + "\n" + trace);
}

std::string Logger::FormatLine(std::string_view _tag, std::string_view _message)
{
    return fmt::format("[{0}] {1}", _tag, _message);
}

std::string Logger::ColorLine(const Color& _color, std::string_view _line)
{
    return fmt::format("<color=#{0}>{1}</color>", ToHexRgba(_color), _line);
}

std::string Logger::ToHexRgba(const Color& _color)
{
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(_color.R), ToByte(_color.G), ToByte(_color.B),
                       ToByte(_color.A));
}

void Logger::SetHasLogText(bool _hasLogText)
{
    m_HasLogText = _hasLogText;
    if (!_hasLogText)
        m_Lines.clear();
}

std::string Logger::LogText() const
{
    std::string text;
    for (const std::string& line : m_Lines)
    {
        text += '\n';
        text += line;
    }
    return text;
}

void Logger::AppendPlain(std::string _line)
{
    if (!m_HasLogText)
        return;
    m_Lines.push_back(std::move(_line));
    // The oldest lines go first. An exception with its multi-line trace counts as one line here.
    while (m_Lines.size() > MaxLabelLines)
        m_Lines.pop_front();
}

void Logger::AppendWarning(const std::string& _line)
{
    // AppendPlain makes the same test; leaving early saves the colour formatting.
    if (!m_HasLogText)
        return;
    AppendPlain(EnableTextColor ? ColorLine(WarningColor, _line) : _line);
}

void Logger::AppendError(const std::string& _line)
{
    AppendPlain(EnableTextColor ? ColorLine(ErrorColor, _line) : _line);
}

} // namespace QF::Core::Utilities
