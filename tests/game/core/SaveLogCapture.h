/*
 * Lets a test read back what was logged: a handler registered with the engine log sorts errors
 * from all other lines and is removed together with the object.
 */
#pragma once

#include <engine/Log.h>

#include <algorithm>
#include <string>
#include <vector>

// Collects log lines (kept off standard error) for the lifetime of the object.
class SaveLogCapture
{
public:
    SaveLogCapture()
    {
        Engine::Debug::SetEchoToStderr(false);
        m_Handler = Engine::Debug::AddHandler([this](const std::string& _line, const std::string&, Engine::LogType _type) {
            (_type == Engine::LogType::Error ? Errors : Lines).push_back(_line);
        });
    }
    ~SaveLogCapture()
    {
        Engine::Debug::RemoveHandler(m_Handler);
        Engine::Debug::SetEchoToStderr(true);
    }
    // The handler keeps this object's address, so a copy would share its id and remove it a second
    // time.
    SaveLogCapture(const SaveLogCapture&) = delete;
    SaveLogCapture& operator=(const SaveLogCapture&) = delete;

    bool HasLine(const std::string& _line) const { return std::find(Lines.begin(), Lines.end(), _line) != Lines.end(); }

    std::vector<std::string> Lines;
    std::vector<std::string> Errors;

private:
    int m_Handler = 0;
};
