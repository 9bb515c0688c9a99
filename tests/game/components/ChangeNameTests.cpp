/*
 * Drives the two name editors, the player's and the manager's, and checks the message, its colour,
 * the stored name and the change event that one call of EditName() leaves behind. A single flag
 * picks both the editor and the database row it writes, so the table runs every name through both
 * windows. The interface has to be loaded before an editor is fetched, because both are reached
 * through the window instances. Two further tests cover the reset when a window opens and editors
 * whose widgets are missing.
 */
#include "support/CaseName.h"
#include "support/InterfaceSceneTest.h"

#include "game/components/ChangeName.h"
#include "game/ui/popups/UIPlayerProfilePopup.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"

#include <DB_MainPlaneStats.h>
#include <DB_PlayerProfile.h>
#include <engine/ui/InputField.h>
#include <engine/ui/Text.h>

#include <cctype>
#include <ostream>
#include <string>

namespace
{

using QF::Game::Components::ChangeName;
using Profile = QF::Game::UI::Popups::PlayerProfile::UIPlayerProfilePopup;
using Inventory = QF::Game::UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory;

constexpr const char* kEmpty = "Name cannot be empty!";
constexpr const char* kLength = "Name must be between 3 and 10 characters.";
constexpr const char* kCharacters = "Name can only contain letters, numbers, and underscores.";
constexpr const char* kSame = "New name must be different from the current name.";
// Also decides in the table test whether a row counts as accepted, so any other message there
// means a refusal.
constexpr const char* kChanged = "Name successfully changed!";
constexpr Engine::UI::Color kRed{1, 0, 0, 1};
constexpr Engine::UI::Color kGreen{0, 1, 0, 1};

// The name editors of "SceneUI", opened with their windows.
class ChangeNameTest : public InterfaceSceneTest
{
protected:
    void SetUp() override
    {
        InterfaceSceneTest::SetUp();
        LoadInterface();
        // Every test starts from these two names. They differ, so an editor that filled itself
        // from the other row would show the wrong text.
        DB_PlayerProfile::E_Default()->SetPlayerName("Player");
        DB_MainPlaneStats::E_Default()->SetMainPlaneName("Manager");
    }
    static ChangeName& Editor(bool _player)
    {
        // Both instances are dereferenced without a check, so this is valid only after
        // LoadInterface().
        return _player ? *Profile::Instance()->m_ChangeName : *Inventory::Instance()->m_ChangeName;
    }
    static std::string Stored(bool _player)
    {
        return _player ? DB_PlayerProfile::E_Default()->PlayerName()
                       : DB_MainPlaneStats::E_Default()->MainPlaneName();
    }
};

// In the rows, "<name>" stands for the editor's current name and "<NAME>" for it in capitals.
std::string Resolve(const std::string& _text, const std::string& _current)
{
    // Only a text that is exactly the placeholder is replaced. With "Manager" stored, "<NAME>"
    // becomes "MANAGER", and "Bob" passes through unchanged.
    if (_text == "<name>")
        return _current;
    if (_text == "<NAME>")
    {
        std::string upper = _current;
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char can hold for bytes above 127.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return upper;
    }
    return _text;
}

struct NameCase
{
    // Becomes part of the generated test name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* Name;
    std::string Typed;
    const char* Message;
    // The name stored afterwards; the row's default when the name is refused.
    std::string Stored;
};

using TestSupport::PrintTo;

class NameTableTest : public ChangeNameTest, public ::testing::WithParamInterface<std::tuple<NameCase, bool>>
{
};

TEST_P(NameTableTest, TheFirstFailedCheckIsShownInRedOrTheNameIsStoredAndShownInGreen)
{
    const auto& [row, player] = GetParam();
    // Read before the edit: the placeholders resolve against this name, and a refused edit must
    // leave exactly this name in place.
    const std::string before = Stored(player);
    const std::string typed = Resolve(row.Typed, before);
    ChangeName& editor = Editor(player);
    int changes = 0;
    const Engine::Connection listener = editor.OnNameChanged.Connect([&changes] { ++changes; });
    editor.m_NameInputField->SetText(typed);
    editor.EditName();

    EXPECT_EQ(editor.m_ErrorMessage->text(), row.Message);
    const bool accepted = std::string(row.Message) == kChanged;
    EXPECT_EQ(editor.m_ErrorMessage->color(), accepted ? kGreen : kRed);
    // A refused row ignores its Stored field, so the "" in those rows is never expected as a name.
    EXPECT_EQ(Stored(player), accepted ? Resolve(row.Stored, before) : before);
    EXPECT_EQ(changes, accepted ? 1 : 0);
    // Trimming affects only the stored value: "  Bob_7  " stores "Bob_7" while the field still
    // holds the spaces.
    EXPECT_EQ(editor.m_NameInputField->text(), typed) << "the field keeps what was typed";
}

// Fourteen names times two editors give 28 tests. The rows also fix the order of the checks: "B!"
// breaks two rules but reports the length, so length comes before characters. Ten accented letters
// pass the length check at 10 units, although they are 20 bytes, and then fail on characters.
INSTANTIATE_TEST_SUITE_P(
    Table, NameTableTest,
    ::testing::Combine(
        ::testing::Values(
            NameCase{"NothingTyped", "", kEmpty, ""}, NameCase{"ThreeSpaces", "   ", kEmpty, ""},
            NameCase{"TrimmedAtBothEnds", "  Bob_7  ", kChanged, "Bob_7"},
            NameCase{"TwoLetters", "Bo", kLength, ""}, NameCase{"ThreeLetters", "Bob", kChanged, "Bob"},
            NameCase{"TenLetters", "Abcdefghij", kChanged, "Abcdefghij"},
            NameCase{"ElevenLetters", "Abcdefghijk", kLength, ""},
            NameCase{"TwoUnitsOfThreeBytesAreTooShort", "\u00e9a", kLength, ""},
            NameCase{"TenAccentsAreTwentyBytesButTenUnits",
                     "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", kCharacters, ""},
            NameCase{"AnAccentedLetter", "Ren\u00e9e", kCharacters, ""},
            NameCase{"ASpaceInside", "Bo b", kCharacters, ""},
            NameCase{"AShortNameWithAForbiddenCharacterReportsTheLength", "B!", kLength, ""},
            NameCase{"TheCurrentNameAgain", "<name>", kSame, ""},
            NameCase{"AnotherCaseIsAnotherName", "<NAME>", kChanged, "<NAME>"}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<NameCase, bool>>& _info) {
        // The suffix keeps the two runs of one row apart, as in "TwoLetters_Player" and
        // "TwoLetters_Manager".
        return std::string(std::get<0>(_info.param).Name) +
               (std::get<1>(_info.param) ? "_Player" : "_Manager");
    });

TEST_F(ChangeNameTest, OpeningTheWindowFillsTheCurrentNameAndClearsTheMessage)
{
    ChangeName& editor = Editor(false);
    // One letter is too short, so this leaves both a stale text and an error for Show() to clear.
    // The assertion below makes sure there is a message, as otherwise the later check for "" would
    // prove nothing.
    editor.m_NameInputField->SetText("x");
    editor.EditName();
    ASSERT_FALSE(editor.m_ErrorMessage->text().empty());

    Inventory::Instance()->Show({}, {}, false);
    EXPECT_TRUE(editor.IsVisible());
    EXPECT_EQ(editor.m_NameInputField->text(), "Manager");
    EXPECT_EQ(editor.m_ErrorMessage->text(), "");
    Inventory::Instance()->Hide({}, {}, false);
    EXPECT_FALSE(editor.IsVisible());
}

TEST_F(ChangeNameTest, WithoutAMessageLineNothingIsShownAndNoChangeIsAnnounced)
{
    ChangeName& editor = Editor(true);
    int changes = 0;
    const Engine::Connection listener = editor.OnNameChanged.Connect([&changes] { ++changes; });
    // "Rosa" passes every check, so the edit gets as far as writing the row. The missing message
    // line then stops the announcement but not the write.
    editor.m_ErrorMessage = nullptr;
    editor.m_NameInputField->SetText("Rosa");
    editor.EditName();
    EXPECT_EQ(DB_PlayerProfile::E_Default()->PlayerName(), "Rosa") << "the row is written";
    EXPECT_EQ(changes, 0);

    // Both widgets are now missing. The call must return without touching the row, which still
    // holds the name from the first edit.
    editor.m_NameInputField = nullptr;
    editor.EditName();
    EXPECT_EQ(DB_PlayerProfile::E_Default()->PlayerName(), "Rosa") << "no field: nothing typed";
}

} // namespace
