#pragma once

#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace Engine::UI
{

class Graphic;
class Text;

enum class eContentType
{
    Standard,      // any printable text on one line
    IntegerNumber, // digits, with one leading '-'
    Alphanumeric,  // ASCII letters and digits
};

// Key codes the field reacts to, as the backends report them in Engine::Input.
struct InputFieldKeys
{
    static constexpr int Backspace = 8;
    static constexpr int Return = 13;
    static constexpr int Escape = 27;
    static constexpr int Delete = 127;
    static constexpr int Right = 0x4000004F;
    static constexpr int Left = 0x40000050;
    static constexpr int Home = 0x4000004A;
    static constexpr int End = 0x4000004D;
    static constexpr int KeypadEnter = 0x40000058;
};

// A one-line text entry. Being selected (a tap through the event system) focuses it, losing the selection
// ends editing. While focused it takes, each frame, the typed text of Engine::Input (where '\b' deletes
// backwards and '\n' or '\r' submits) and the edit keys above. Positions count code points.
class InputField final : public Selectable
{
public:
    InputField() = default;
    // A clone starts unfocused, without the original's listeners.
    InputField(const InputField& _other);

    Text* textComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* _text);
    // Shown while the text is empty.
    Graphic* placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* _placeholder);

    const std::string& text() const { return m_Text; }
    // Keeps what the content type allows, up to the character limit; raises onValueChanged when it changed.
    void SetText(const std::string& _text);
    void SetTextWithoutNotify(const std::string& _text);

    // 0 = no limit.
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int _limit);
    eContentType contentType() const { return m_ContentType; }
    void SetContentType(eContentType _type);
    bool isFocused() const { return m_Focused; }
    // Focus with the caret at the end; ignored when inactive or not interactable (canvas groups included).
    void ActivateInputField();
    // Ends editing (raises onEndEdit) when focused.
    void DeactivateInputField();
    int caretPosition() const { return m_Caret; }
    void SetCaretPosition(int _position);

    // Handles this frame's typed text and keys (run by OnFrame while focused).
    void ProcessInput();

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;
    UIEvent<const std::string&> onEndEdit;

    void OnSelect(BaseEventData& _eventData) override;
    void OnDeselect(BaseEventData& _eventData) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    // The text as the rules allow it.
    std::string Filter(const std::string& _text) const;
    void Insert(std::string_view _codePoint);
    void Backspace();
    void DeleteForward();
    void Submit();
    void Changed();
    void UpdateLabel();

    Handle<Text> m_TextComponent;
    Handle<Graphic> m_Placeholder;
    std::string m_Text;
    int m_CharacterLimit = 0;
    eContentType m_ContentType = eContentType::Standard;
    bool m_Focused = false;
    int m_Caret = 0;
};

} // namespace Engine::UI
