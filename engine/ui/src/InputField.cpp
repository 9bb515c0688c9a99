/*
 * Edits a single line of UTF-8 text for a focused field: typed characters and editing keys change
 * `m_Text` and `m_Caret`, and the label and placeholder follow. The caret counts code points, so
 * it is turned into a byte offset before the string is touched. Text set by code goes through
 * `Filter`, typed text through `Insert`, and both apply the same content rules and character
 * limit. `OnFrame` drives the input, which is ignored until selection or a direct call gives the
 * field focus. Losing focus fires `onEndEdit`.
 */
#include "engine/ui/InputField.h"

#include "engine/Input.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{

// UTF-8 continuation bytes have the bit pattern 10xxxxxx; any other byte starts a code point.
bool IsContinuation(char _c)
{
    return (static_cast<unsigned char>(_c) & 0xC0u) == 0x80u;
}

int CodePointCount(std::string_view _s)
{
    return static_cast<int>(std::count_if(_s.begin(), _s.end(), [](char _c) { return !IsContinuation(_c); }));
}

// Byte offset of code point `_index` (the size when past the end).
std::size_t ByteOffset(std::string_view _s, int _index)
{
    // For "aéb" the bytes are a at 0, é at 1 and 2, b at 3, so index 2 gives 3 and index 3 gives
    // the size, 4.
    std::size_t i = 0;
    for (int n = 0; i < _s.size(); ++i)
        if (!IsContinuation(_s[i]) && n++ == _index)
            return i;
    return _s.size();
}

// Calls `_fn(codePoint)` for each code point of `_s`.
template <class Fn> void ForEachCodePoint(std::string_view _s, Fn&& _fn)
{
    for (std::size_t i = 0; i < _s.size();)
    {
        // Stepping at least one byte keeps the loop advancing even if the text begins with a stray
        // continuation byte.
        std::size_t next = i + 1;
        while (next < _s.size() && IsContinuation(_s[next]))
            ++next;
        _fn(_s.substr(i, next - i));
        i = next;
    }
}

bool IsAsciiAlnum(char _c)
{
    return (_c >= '0' && _c <= '9') || (_c >= 'a' && _c <= 'z') || (_c >= 'A' && _c <= 'Z');
}

// Whether `_codePoint` may go into `_text` at code point `_at`.
bool Accepts(eContentType _type, std::string_view _text, std::string_view _codePoint, int _at)
{
    const unsigned char first = static_cast<unsigned char>(_codePoint.front());
    if (_codePoint.size() == 1 && (first < 0x20u || first == 0x7Fu))
        return false; // control characters
    switch (_type)
    {
    case eContentType::Standard:
        return true;
    case eContentType::IntegerNumber:
        // A minus is taken only at the front and only once. A digit is refused in front of an
        // existing minus, so "-5" cannot become "3-5".
        if (_codePoint == "-")
            return _at == 0 && !_text.starts_with('-');
        return _codePoint.size() == 1 && first >= '0' && first <= '9' &&
               !(_at == 0 && _text.starts_with('-'));
    case eContentType::Alphanumeric:
        return _codePoint.size() == 1 && IsAsciiAlnum(_codePoint.front());
    }
    return false;
}

} // namespace

InputField::InputField(const InputField& _other)
    : Selectable(_other), m_TextComponent(_other.m_TextComponent), m_Placeholder(_other.m_Placeholder),
      m_Text(_other.m_Text), m_CharacterLimit(_other.m_CharacterLimit), m_ContentType(_other.m_ContentType)
{
}

void InputField::OnEnabled()
{
    // The label is refreshed on enabling so that it matches the current text even if nothing
    // changes afterwards.
    Selectable::OnEnabled();
    UpdateLabel();
}

void InputField::OnDisabled()
{
    // Focus ends before the base class handles the disabling, so `onEndEdit` listeners run first.
    DeactivateInputField();
    Selectable::OnDisabled();
}

void InputField::OnSelect(BaseEventData& _eventData)
{
    Selectable::OnSelect(_eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& _eventData)
{
    DeactivateInputField();
    Selectable::OnDeselect(_eventData);
}

void InputField::SetTextComponent(Text* _text)
{
    m_TextComponent = _text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* _placeholder)
{
    m_Placeholder = _placeholder;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int _limit)
{
    // Zero means no limit, and negative values become zero. Setting the text again cuts what no
    // longer fits and notifies if that changed it.
    m_CharacterLimit = std::max(0, _limit);
    SetText(m_Text);
}

void InputField::SetContentType(eContentType _type)
{
    m_ContentType = _type;
    SetText(m_Text);
}

// Rebuilds the text one code point at a time, judging each against what has been kept so far. A
// refused one is skipped, not a stop: as an integer, "1a-2" gives "12" and "--5" gives "-5".
std::string InputField::Filter(const std::string& _text) const
{
    std::string out;
    int count = 0;
    ForEachCodePoint(_text,
                     [&](std::string_view _cp)
                     {
                         if ((m_CharacterLimit > 0 && count >= m_CharacterLimit) ||
                             !Accepts(m_ContentType, out, _cp, count))
                             return;
                         out += _cp;
                         ++count;
                     });
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& _text)
{
    // `Filter` returns a separate string, so callers may pass `m_Text` itself, as
    // `SetCharacterLimit` does.
    m_Text = Filter(_text);
    // The new text may be shorter, and the caret must stay within 0 and its code point count.
    m_Caret = std::min(m_Caret, CodePointCount(m_Text));
    UpdateLabel();
}

void InputField::SetText(const std::string& _text)
{
    // Copied first because the comparison must use the filtered result; input that filters back to
    // the same text raises no event.
    const std::string before = m_Text;
    SetTextWithoutNotify(_text);
    if (m_Text != before)
        onValueChanged.Invoke(m_Text);
}

void InputField::ActivateInputField()
{
    // The focus check keeps a second activation from moving the caret back to the end.
    if (!isActiveAndEnabled() || !IsInteractable() || m_Focused)
        return;
    m_Focused = true;
    m_Caret = CodePointCount(m_Text);
}

void InputField::DeactivateInputField()
{
    if (!m_Focused)
        return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // `onEndEdit` fires once per focus.
    m_Focused = false;
    onEndEdit.Invoke(m_Text);
}

void InputField::SetCaretPosition(int _position)
{
    m_Caret = std::clamp(_position, 0, CodePointCount(m_Text));
}

void InputField::Changed()
{
    UpdateLabel();
    onValueChanged.Invoke(m_Text);
}

void InputField::Insert(std::string_view _codePoint)
{
    if (m_CharacterLimit > 0 && CodePointCount(m_Text) >= m_CharacterLimit)
        return;
    if (!Accepts(m_ContentType, m_Text, _codePoint, m_Caret))
        return;
    m_Text.insert(ByteOffset(m_Text, m_Caret), _codePoint);
    ++m_Caret;
    Changed();
}

void InputField::Backspace()
{
    if (m_Caret <= 0)
        return;
    // The erased range runs between two code point offsets, so a multi-byte character goes as a
    // whole. With "aé" and caret 2, bytes 1 and 2 are removed.
    const std::size_t from = ByteOffset(m_Text, m_Caret - 1);
    m_Text.erase(from, ByteOffset(m_Text, m_Caret) - from);
    --m_Caret;
    Changed();
}

void InputField::DeleteForward()
{
    if (m_Caret >= CodePointCount(m_Text))
        return;
    const std::size_t from = ByteOffset(m_Text, m_Caret);
    m_Text.erase(from, ByteOffset(m_Text, m_Caret + 1) - from);
    // The caret stays put, since the text after it moves up to it.
    Changed();
}

void InputField::Submit()
{
    // `onSubmit` runs before the `onEndEdit` that deactivation raises.
    onSubmit.Invoke(m_Text);
    DeactivateInputField();
}

void InputField::ProcessInput()
{
    if (!m_Focused)
        return;
    // A field that stops being interactable while focused ends its edit here, before reading
    // input.
    if (!IsInteractable())
    {
        DeactivateInputField();
        return;
    }
    bool submitted = false;
    ForEachCodePoint(Input::inputString(),
                     [&](std::string_view _cp)
                     {
                         // An `onValueChanged` listener may take the focus away in the middle of
                         // the string, and characters after a line break are dropped.
                         if (submitted || !m_Focused)
                             return;
                         if (_cp == "\b")
                             Backspace();
                         else if (_cp == "\n" || _cp == "\r")
                             submitted = true;
                         else
                             Insert(_cp);
                     });
    // Return may arrive as a character, a key press or both; testing them together submits once
    // per frame.
    if (submitted || Input::GetKeyDown(InputFieldKeys::Return) ||
        Input::GetKeyDown(InputFieldKeys::KeypadEnter))
    {
        Submit();
        return;
    }
    if (Input::GetKeyDown(InputFieldKeys::Backspace))
        Backspace();
    if (Input::GetKeyDown(InputFieldKeys::Delete))
        DeleteForward();
    if (Input::GetKeyDown(InputFieldKeys::Left))
        SetCaretPosition(m_Caret - 1);
    if (Input::GetKeyDown(InputFieldKeys::Right))
        SetCaretPosition(m_Caret + 1);
    if (Input::GetKeyDown(InputFieldKeys::Home))
        SetCaretPosition(0);
    if (Input::GetKeyDown(InputFieldKeys::End))
        SetCaretPosition(CodePointCount(m_Text));
    // Escape ends the edit without `onSubmit` and keeps the text typed so far.
    if (Input::GetKeyDown(InputFieldKeys::Escape))
        DeactivateInputField();
}

void InputField::OnFrame()
{
    ProcessInput();
}

void InputField::UpdateLabel()
{
    if (Text* label = m_TextComponent.Get())
        label->SetText(m_Text);
    // The placeholder shows only while the text is empty.
    if (Graphic* placeholder = m_Placeholder.Get())
        placeholder->SetEnabled(m_Text.empty());
}

} // namespace Engine::UI
