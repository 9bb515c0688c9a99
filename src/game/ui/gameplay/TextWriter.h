#pragma once

#include <engine/Cancellation.h>
#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Routine.h>
#include <engine/Task.h>

#include <memory>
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
    // Of the typing now running.
    std::unique_ptr<Engine::CancellationTokenSource> cts;
    // False until the current text has been typed (or completed at once).
    bool isComplete = false;

    TextWriter() = default;
    // Copies the settings; a copy types nothing until its own TextFlow.
    TextWriter(const TextWriter& _other);

    // Types whatever the label holds now, from the start.
    void TextFlow();
    // Types fullText into the label; ends when it is complete, or stopped by a cancellation of cts, which
    // shows the whole text.
    Engine::Task<void> ShowTextAsync();
    // Shows the whole text at once.
    void CancelTextFlow();
    bool IsTextFlowComplete() const { return isComplete; }

    // The UTF-16 length of a UTF-8 text, and the bytes of its first `_units` units (a character that needs
    // two units shows once both are in).
    static std::size_t Utf16Length(const std::string& _text);
    static std::size_t PrefixBytes(const std::string& _text, std::size_t _units);

protected:
    void OnDestroyed() override;
    void OnCloned(const Engine::CloneMap& _map) override;

private:
    void SetLabel(const std::string& _text) const;

    Engine::RoutineId m_Typing = Engine::kNoRoutine;
};

} // namespace QF::Game::UI::Gameplay
