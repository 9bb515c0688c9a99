#pragma once

#include <engine/Component.h>
#include <engine/Log.h>
#include <engine/Object.h>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace QF::Core::Utilities
{

// The game's one logging facility: tagged lines "[tag] message" to the engine log and, when a logger
// object is in use and has a label, to that on-screen label (its last MaxLabelLines lines). The logger in
// use also mirrors the exceptions the engine reports onto its label.
class Logger : public Engine::Component
{
public:
    static constexpr std::string_view kDuplicateWarning =
        "[Logger] There is more than one Logger in the scene.";

    // Red, green, blue, alpha in 0..1.
    struct Color
    {
        float R = 1.0f;
        float G = 1.0f;
        float B = 1.0f;
        float A = 1.0f;
    };

    static constexpr std::size_t MaxLabelLines = 200;

    static void Log(std::string_view _tag, std::string_view _message, bool _isLogging = true);
    static void LogWarning(std::string_view _tag, std::string_view _message);
    static void LogError(std::string_view _tag, std::string_view _message);

    // The logger object in use, or none: when none is registered (or it was destroyed), the first active
    // logger in the loaded scenes becomes the one in use.
    static Logger* Instance();

    // "[tag] message".
    static std::string FormatLine(std::string_view _tag, std::string_view _message);
    // "<color=#RRGGBBAA>line</color>".
    static std::string ColorLine(const Color& _color, std::string_view _line);
    // The colour as eight hex digits, red, green, blue, alpha.
    static std::string ToHexRgba(const Color& _color);

    // The on-screen label: without one, appends do nothing.
    void SetHasLogText(bool _hasLogText);
    bool HasLogText() const { return m_HasLogText; }
    // The label's text: each kept line preceded by "\n".
    std::string LogText() const;
    const std::deque<std::string>& LogLines() const { return m_Lines; }

    bool EnableTextColor = false;
    Color WarningColor;
    Color ErrorColor;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Register();
    void Subscribe();
    void Unsubscribe();
    void EngineLogCallback(const std::string& _condition, const std::string& _stackTrace,
                           Engine::LogType _type);
    void AppendPlain(std::string _line);
    void AppendWarning(const std::string& _line);
    void AppendError(const std::string& _line);

    Engine::Connection m_LogConnection;
    bool m_HasLogText = false;
    std::deque<std::string> m_Lines;
};

} // namespace QF::Core::Utilities
