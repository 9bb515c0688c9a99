#pragma once

#include "core/ui/Frame/UIFrame.h"

#include <engine/Event.h>
#include <engine/Object.h>

#include <cstdint>
#include <regex>
#include <string>

namespace Engine::UI
{
class InputField;
class Text;
} // namespace Engine::UI

namespace QF::Game::Components
{

// The name editor of two windows: the player's name (profile) or the own worker's (inventory). It fills the
// input with the current name, checks a confirmed name (not blank; 3 to 10 UTF-16 units once trimmed; ASCII
// letters, digits and underscores; not the current name, case-sensitively) and writes it into its row, which
// reaches the save file with the next save. One message line reports the first failed check in red or the
// change in green; OnNameChanged follows a change.
class ChangeName : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    enum class NameType : std::int32_t
    {
        PLAYERNAME = 0,
        MAINPLANENAME = 1,
    };

    static constexpr std::int32_t MinNameLength = 3;
    static constexpr std::int32_t MaxNameLength = 10;
    static const std::regex& ValidNameRegex();

    // Scene settings.
    Engine::Handle<Engine::UI::InputField> m_NameInputField;
    Engine::Handle<Engine::UI::Text> m_ErrorMessage;
    NameType m_NameType = NameType::PLAYERNAME;

    Engine::Event<> OnNameChanged;

    // The input shows the current name; the message line is cleared.
    void Initialize();
    // Bound to the panel's confirm button.
    void EditName();
    void ShowError(const std::string& _message);
    // Raises OnNameChanged after the message; without a message line neither.
    void ShowSuccess(const std::string& _message);

    // The name the panel edits, as stored now.
    std::string CurrentName() const;

private:
    void SetCurrentName(const std::string& _name) const;
};

} // namespace QF::Game::Components
