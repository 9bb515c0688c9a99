/*
 * Types a label's text by showing ever longer prefixes of it. TextFlow takes the text from the
 * label, blanks the label and starts ShowTextAsync in the routine slot; CancelTextFlow stops that
 * routine and fills in the rest. Progress is counted in UTF-16 units while the strings are UTF-8,
 * so the static helpers convert between the two.
 */
#include "game/ui/gameplay/TextWriter.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/ui/Text.h>

namespace QF::Game::UI::Gameplay
{
namespace
{

constexpr int kMillisecondsPerSecond = 1000;

// Bytes of the UTF-8 sequence starting with `_lead` and the UTF-16 units it makes; a stray byte is one unit.
struct Sequence
{
    std::size_t bytes;
    std::size_t units;
};

Sequence SequenceAt(const std::string& _text, std::size_t _at)
{
    const auto lead = static_cast<unsigned char>(_text[_at]);
    std::size_t bytes = 1;
    std::size_t units = 1;
    if ((lead & 0xE0u) == 0xC0u)
        bytes = 2;
    else if ((lead & 0xF0u) == 0xE0u)
        bytes = 3;
    else if ((lead & 0xF8u) == 0xF0u)
    {
        bytes = 4;
        units = 2;
    }
    // A sequence cut off by the end of the text counts as one stray byte, which also keeps the
    // loop below inside the string.
    if (_at + bytes > _text.size())
        return {1, 1};
    for (std::size_t i = 1; i < bytes; ++i)
        if ((static_cast<unsigned char>(_text[_at + i]) & 0xC0u) != 0x80u)
            return {1, 1};
    return {bytes, units};
}

} // namespace

std::size_t TextWriter::Utf16Length(const std::string& _text)
{
    std::size_t units = 0;
    for (std::size_t at = 0; at < _text.size();)
    {
        const Sequence sequence = SequenceAt(_text, at);
        at += sequence.bytes;
        units += sequence.units;
    }
    return units;
}

std::size_t TextWriter::PrefixBytes(const std::string& _text, std::size_t _units)
{
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < _text.size())
    {
        const Sequence sequence = SequenceAt(_text, at);
        // For "a" followed by a four-byte character, 2 units give 1 byte and 3 units give 5.
        if (units + sequence.units > _units)
            break;
        at += sequence.bytes;
        units += sequence.units;
    }
    return at;
}

void TextWriter::SetLabel(const std::string& _text) const
{
    if (Engine::UI::Text* label = textComponent.Get())
        label->SetText(_text);
}

void TextWriter::TextFlow()
{
    const Engine::UI::Text* label = textComponent.Get();
    // Read before the label is blanked below, or nothing would be left to type.
    fullText = label != nullptr ? label->text() : std::string();
    currentText.clear();
    isComplete = false;
    SetLabel({});
    m_Typing.Restart(*this, [this](Engine::CancellationToken _token) { return ShowTextAsync(_token); });
}

Engine::Task<void> TextWriter::ShowTextAsync(Engine::CancellationToken _token)
{
    const std::size_t units = Utf16Length(fullText);
    bool cancelled = false;
    for (std::size_t i = 0; i < units; ++i)
    {
        if (_token.IsCancellationRequested())
        {
            cancelled = true;
            break;
        }
        currentText = fullText.substr(0, PrefixBytes(fullText, i + 1));
        SetLabel(currentText);
        // The default 0.05 seconds becomes 50 ms. The wait also follows the last unit, so
        // isComplete turns true one delay after the full text appears.
        co_await Engine::Scheduler::Delay(static_cast<int>(delay * kMillisecondsPerSecond), _token);
    }
    if (cancelled)
        SetLabel(fullText);
    isComplete = true;
}

void TextWriter::CancelTextFlow()
{
    m_Typing.Stop();
    // A finished text is left alone, so a label changed since then is not overwritten.
    if (isComplete)
        return;
    SetLabel(fullText);
    isComplete = true;
}

} // namespace QF::Game::UI::Gameplay
