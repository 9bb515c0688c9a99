/*
 * Lets the player rename the main plane or the player profile, as m_NameType selects. Initialize
 * shows the stored name and clears the message. EditName trims the input and tests it for
 * emptiness, length, characters and difference in that order, stopping at the first failure with
 * its own message, so only a name that passes all four is stored.
 */
#include "game/components/ChangeName.h"

#include "game/ui/gameplay/TextWriter.h"

#include <DB_MainPlaneStats.h>
#include <DB_PlayerProfile.h>
#include <engine/ui/InputField.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <string_view>

namespace QF::Game::Components
{
namespace
{

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr Engine::UI::Color kErrorColor{1, 0, 0, 1};
constexpr Engine::UI::Color kSuccessColor{0, 1, 0, 1};

std::string Trimmed(const std::string& _text)
{
    // For "  Bob " the first kept index is 2 and the last is 4, which gives 3 characters. Text of
    // nothing but white space has no first index and becomes empty.
    const std::size_t first = _text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
        return {};
    const std::size_t last = _text.find_last_not_of(kWhiteSpace);
    return _text.substr(first, last - first + 1);
}

} // namespace

const std::regex& ChangeName::ValidNameRegex()
{
    // Built on first use and then reused, since compiling a std::regex is costly. Only ASCII
    // letters, digits and underscores match, so inner spaces and accented letters are refused.
    static const std::regex kPattern("^[a-zA-Z0-9_]+$");
    return kPattern;
}

std::string ChangeName::CurrentName() const
{
    if (m_NameType == NameType::MAINPLANENAME)
        return DB_MainPlaneStats::E_Default()->MainPlaneName();
    // Every type other than MAINPLANENAME means the profile; SetCurrentName must choose the same
    // way, or the comparison in EditName would look at the wrong name.
    return DB_PlayerProfile::E_Default()->PlayerName();
}

void ChangeName::SetCurrentName(const std::string& _name) const
{
    if (m_NameType == NameType::MAINPLANENAME)
        DB_MainPlaneStats::E_Default()->SetMainPlaneName(_name);
    else
        DB_PlayerProfile::E_Default()->SetPlayerName(_name);
}

void ChangeName::Initialize()
{
    if (Engine::UI::InputField* input = m_NameInputField.Get())
        input->SetText(CurrentName());
    if (Engine::UI::Text* message = m_ErrorMessage.Get())
        message->SetText("");
}

void ChangeName::EditName()
{
    const Engine::UI::InputField* input = m_NameInputField.Get();
    const std::string typed = input != nullptr ? Trimmed(input->text()) : std::string();
    if (typed.empty())
    {
        ShowError("Name cannot be empty!");
        return;
    }
    const std::size_t length = UI::Gameplay::TextWriter::Utf16Length(typed);
    // Both limits are inclusive. The casts would turn a negative limit into a huge number, so
    // neither may be negative.
    if (length < static_cast<std::size_t>(MinNameLength) || length > static_cast<std::size_t>(MaxNameLength))
    {
        ShowError(fmt::format("Name must be between {0} and {1} characters.", MinNameLength, MaxNameLength));
        return;
    }
    if (!std::regex_match(typed, ValidNameRegex()))
    {
        ShowError("Name can only contain letters, numbers, and underscores.");
        return;
    }
    // The comparison uses the trimmed text and heeds case: "Bob" to "bob" is a change, "Bob " is
    // not.
    if (typed == CurrentName())
    {
        ShowError("New name must be different from the current name.");
        return;
    }
    // Stored before the report, so a listener of OnNameChanged can already read the new name.
    SetCurrentName(typed);
    ShowSuccess("Name successfully changed!");
}

void ChangeName::ShowError(const std::string& _message)
{
    if (Engine::UI::Text* message = m_ErrorMessage.Get())
    {
        message->SetText(_message);
        // One label serves both outcomes, so the colour is set with each message; otherwise an
        // error after a success would stay green.
        message->SetColor(kErrorColor);
    }
}

void ChangeName::ShowSuccess(const std::string& _message)
{
    Engine::UI::Text* message = m_ErrorMessage.Get();
    if (message == nullptr)
        return;
    message->SetText(_message);
    message->SetColor(kSuccessColor);
    OnNameChanged.Invoke();
}

} // namespace QF::Game::Components
