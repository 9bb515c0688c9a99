#pragma once

#include <engine/Cancellation.h>
#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

#include <string>

namespace Engine::UI
{
class Text;
}

namespace QF::Game::UI::Gameplay
{

// Types the text of a label one unit at a time: the first unit at once, each further one `delay` seconds of
// game time later, so a text of n UTF-16 units is complete n × delay after typing began. Markup tags are
// typed like any text.
class TextWriter : public Engine::Component
{
public:
    static constexpr float kDefaultDelay = 0.05f;

    // Scene settings.
    Engine::Handle<Engine::UI::Text> textComponent;
    // Seconds per unit.
    float delay = kDefaultDelay;

    std::string fullText;
    std::string currentText;
    // False until the current text has been typed (or completed at once).
    bool isComplete = false;

    // Types whatever the label holds now, from the start; a typing still running is cancelled.
    void TextFlow();
    // Types fullText into the label; ends when it is complete or `_token` is cancelled.
    Engine::Task<void> ShowTextAsync(Engine::CancellationToken _token);
    // Shows the whole text at once.
    void CancelTextFlow();
    bool IsTextFlowComplete() const { return isComplete; }

    // The UTF-16 length of a UTF-8 text, and the bytes of its first `_units` units (a character that needs
    // two units shows once both are in).
    static std::size_t Utf16Length(const std::string& _text);
    static std::size_t PrefixBytes(const std::string& _text, std::size_t _units);

private:
    void SetLabel(const std::string& _text) const;

    // A copy types nothing until its own TextFlow.
    Engine::RoutineSlot m_Typing;
};

} // namespace QF::Game::UI::Gameplay
