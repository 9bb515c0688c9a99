/*
 * Gathers engine log lines, with their types, into a public list through a handler connected for
 * the object's lifetime.
 */
#pragma once

#include "engine/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace QF::Tests
{

// Collects the engine log lines written while it lives; keeps standard error quiet.
class LogCapture
{
public:
    LogCapture()
    {
        Engine::Debug::SetEchoToStderr(false);
        m_Handler =
            Engine::Debug::Connect([this](const std::string& _line, const std::string&, Engine::LogType _type)
                                   { Lines.emplace_back(_type, _line); });
    }
    // The handler captures this, so a copy would not receive lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture()
    {
        m_Handler.Disconnect();
        // Turns the echo on whatever its setting was before the capture.
        Engine::Debug::SetEchoToStderr(true);
    }

    std::vector<std::pair<Engine::LogType, std::string>> Lines;

private:
    Engine::Connection m_Handler;
};

} // namespace QF::Tests
