#pragma once

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/fx/EffectEvent.h"
#include "engine/fx/TimescaleMode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

namespace UI
{
class Text;
}

// Types a text into a label character by character (UTF-8 code points). Rich-text tags the label would
// draw (<color=…>, <size=…>, <b>, <i> and their closing tags) are written with the character after them and
// never counted or shown as characters; markup the label draws as text is typed like text.
//
// ShowText starts typing inside the call (the label is emptied and OnTypingStart raised); from the next frame
// on CharactersPerSecond of game (or real) time are revealed, each raising OnCharacterTyped, and
// OnTypingComplete is raised in the frame the last one shows (the next frame for an empty text). Skip shows
// the whole text at once and raises OnTypingComplete without the remaining characters. A write to the label's
// text by anyone else ends the typing without an event.
class TypewriterEffect : public Component
{
public:
    TypewriterEffect() = default;
    // Copies the settings; the text being typed and the listeners are not copied.
    TypewriterEffect(const TypewriterEffect& _other);

    float CharactersPerSecond = 30.0f; // 0 or less: everything on the first frame
    // ShowText types the text; when false it shows it at once, without events.
    bool StartTypingOnShow = true;
    eTimescaleMode TimescaleMode = eTimescaleMode::Scaled;
    // The label typed into; empty: the text label on this object.
    Handle<UI::Text> Target;

    EffectEvent<> OnTypingStart;
    EffectEvent<std::string_view> OnCharacterTyped;
    EffectEvent<> OnTypingComplete;

    void ShowText(std::string _text);
    // Types the last text shown again from its first character.
    void StartTyping();
    void Skip();

    bool IsTyping() const { return m_Typing; }
    const std::string& FullText() const { return m_FullText; }
    int CharacterCount() const { return static_cast<int>(m_Characters.size()); }
    int VisibleCharacterCount() const { return m_Visible; }

protected:
    void OnFrame() override;

private:
    // Bytes of one typed character in the full text.
    struct Character
    {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    UI::Text* Label() const;
    void Split();
    void Write(std::string_view _text);
    void Complete();

    std::string m_FullText;
    std::vector<Character> m_Characters;
    std::string m_Written; // what this effect last wrote to the label
    int m_Visible = 0;
    bool m_Typing = false;
    TimeUnits m_Elapsed = 0;
    std::int64_t m_StartFrame = -1;
    std::uint64_t m_Generation = 0;
};

} // namespace Engine
