/*
 * Reveals a text in its label character by character. Split() records the byte range of each
 * visible character, and the frame handler writes a growing prefix of the full text, raising an
 * event per character. Tags travel with the prefix but are not counted. Listeners may restart,
 * skip or replace the text, so m_Generation marks each change of typing run, and m_Written holds
 * the last text written, to detect other writers.
 */
#include "engine/fx/TypewriterEffect.h"

#include "engine/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>

namespace Engine
{
namespace
{

constexpr std::string_view kColorTag = "color=";
constexpr std::string_view kSizeTag = "size=";

// The markup rules of the label's rich text: which tags it draws as markup, with the colour and size tags
// that are open at that point.
class TagScanner
{
public:
    // True when `_body` (between '<' and '>') is a tag the label applies; updates the open tags.
    bool Apply(std::string_view _body)
    {
        if (_body == "b" || _body == "/b" || _body == "i" || _body == "/i")
            return true;
        // A colour that does not parse leaves the count alone, and the tag is then typed out as
        // plain characters.
        if (_body.starts_with(kColorTag))
            return UI::RichText::ParseColor(_body.substr(kColorTag.size())) && ++m_OpenColors > 0;
        if (_body.starts_with(kSizeTag))
            return IsPositiveNumber(_body.substr(kSizeTag.size())) && ++m_OpenSizes > 0;
        if (_body == "/color")
            return Close(m_OpenColors);
        if (_body == "/size")
            return Close(m_OpenSizes);
        return false;
    }

private:
    // A closing tag counts as markup only while a matching tag is open; a stray one is typed as
    // text.
    static bool Close(int& _open)
    {
        if (_open == 0)
            return false;
        --_open;
        return true;
    }

    // Accepts a whole number above zero, bare or in matching quotes: 20 and "20" pass, 20px and 0
    // do not.
    static bool IsPositiveNumber(std::string_view _value)
    {
        if (_value.size() >= 2 && (_value.front() == '"' || _value.front() == '\'') &&
            _value.back() == _value.front())
            _value = _value.substr(1, _value.size() - 2);
        int number = 0;
        const auto [end, error] = std::from_chars(_value.data(), _value.data() + _value.size(), number);
        return error == std::errc{} && end == _value.data() + _value.size() && number > 0;
    }

    int m_OpenColors = 0;
    int m_OpenSizes = 0;
};

// UTF-8 continuation bytes have the form 10xxxxxx; keeping them with their lead byte prevents
// cutting a character in half.
bool IsContinuationByte(char _c)
{
    return (static_cast<unsigned char>(_c) & 0xC0u) == 0x80u;
}

} // namespace

// Copies settings and target, but not the text or the typing progress.
TypewriterEffect::TypewriterEffect(const TypewriterEffect& _other)
    : Component(_other), CharactersPerSecond(_other.CharactersPerSecond),
      StartTypingOnShow(_other.StartTypingOnShow), TimescaleMode(_other.TimescaleMode), Target(_other.Target)
{
}

UI::Text* TypewriterEffect::Label() const
{
    if (UI::Text* target = Target.Get())
        return target;
    return GetComponent<UI::Text>();
}

// For <b>Hi</b> the ranges are bytes 3 to 4 and 4 to 5, so the prefix for one character is <b>H.
// Must run again whenever m_FullText changes, because the ranges index into it.
void TypewriterEffect::Split()
{
    m_Characters.clear();
    const UI::Text* label = Label();
    // Without a label, tags are still treated as markup.
    const bool markup = label == nullptr || label->supportRichText();
    TagScanner tags;
    std::size_t i = 0;
    while (i < m_FullText.size())
    {
        if (markup && m_FullText[i] == '<')
        {
            const std::size_t close = m_FullText.find('>', i + 1);
            if (close != std::string::npos &&
                tags.Apply(std::string_view(m_FullText).substr(i + 1, close - i - 1)))
            {
                i = close + 1;
                continue;
            }
        }
        std::size_t end = i + 1;
        // Extends the range over the remaining bytes of a multi-byte character.
        while (end < m_FullText.size() && IsContinuationByte(m_FullText[end]))
            ++end;
        m_Characters.push_back({i, end});
        i = end;
    }
}

void TypewriterEffect::Write(std::string_view _text)
{
    m_Written = std::string(_text);
    if (UI::Text* label = Label())
        label->SetText(m_Written);
}

void TypewriterEffect::ShowText(std::string _text)
{
    m_FullText = std::move(_text);
    if (StartTypingOnShow)
    {
        StartTyping();
        return;
    }
    // Showing at once also ends a run in progress; the new generation stops its character loop if
    // this call came from a listener.
    ++m_Generation;
    m_Typing = false;
    Split();
    m_Visible = CharacterCount();
    Write(m_FullText);
}

void TypewriterEffect::StartTyping()
{
    ++m_Generation;
    Split();
    m_Visible = 0;
    m_Elapsed = 0;
    m_Typing = true;
    m_StartFrame = Time::frameCount();
    // Clears the label before listeners hear of the start.
    Write({});
    OnTypingStart.Invoke();
}

void TypewriterEffect::Complete()
{
    // State is settled before the event, so a listener can start typing again.
    m_Typing = false;
    ++m_Generation;
    OnTypingComplete.Invoke();
}

void TypewriterEffect::Skip()
{
    if (!m_Typing)
        return;
    m_Visible = CharacterCount();
    Write(m_FullText);
    Complete();
}

void TypewriterEffect::OnFrame()
{
    // Nothing is typed in the frame the typing starts.
    if (!m_Typing || Time::frameCount() == m_StartFrame)
        return;
    const UI::Text* label = Label();
    // Compared before anything is written, so the other writer's text stays and typing ends
    // without a completion event.
    if (label != nullptr && label->text() != m_Written)
    {
        m_Typing = false; // someone else wrote the label
        return;
    }
    m_Elapsed += TimescaleMode == eTimescaleMode::Scaled ? Time::DeltaUnits() : Time::UnscaledDeltaUnits();
    // A rate of zero or less leaves every character due at once. At 10 per second, 0.35 s gives
    // floor(3.5), so 3 characters are due.
    int due = CharacterCount();
    if (CharactersPerSecond > 0.0f)
    {
        const double typed = std::floor(UnitsToSeconds(m_Elapsed) * static_cast<double>(CharactersPerSecond));
        // Compared as doubles, so a very large count is never converted to int.
        if (typed < static_cast<double>(due))
            due = static_cast<int>(typed);
    }
    if (due > m_Visible)
    {
        const int from = m_Visible;
        m_Visible = due;
        const bool all = due == CharacterCount();
        // The prefix starts at byte 0 and so includes the tags before its last character; the full
        // text also brings the tags after it.
        Write(all ? std::string_view(m_FullText)
                  : std::string_view(m_FullText).substr(0, m_Characters[due - 1].end));
        const std::uint64_t generation = m_Generation;
        for (int i = from; i < due; ++i)
        {
            const Character& c = m_Characters[static_cast<std::size_t>(i)];
            // A copy: a listener may replace the text.
            const std::string typed = m_FullText.substr(c.begin, c.end - c.begin);
            OnCharacterTyped.Invoke(typed);
            if (generation != m_Generation)
                return; // a listener skipped, restarted or replaced the text
        }
    }
    // Also finishes a text without visible characters, such as <b></b>, for which the block above
    // never runs.
    if (m_Visible == CharacterCount())
    {
        if (m_Written != m_FullText)
            Write(m_FullText); // closing tags after the last character
        Complete();
    }
}

} // namespace Engine
