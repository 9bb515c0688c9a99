/*
 * Types into an InputField through the engine's input phase and checks its text, caret, focus and
 * events. The fixture builds a field with a label and a placeholder below it and writes each event
 * into one journal as "changed:", "submit:" or "end:" plus the text, so a test can compare order
 * and content together. Type plays one frame of input; a field must be activated first, or the
 * text is dropped. Direct calls such as SetText take effect at once and are checked without a
 * frame.
 */
#include "support/CaseName.h"
#include "support/CoreTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace CoreUi
{
namespace
{

class CoreInputField : public UiTest
{
protected:
    // Label and placeholder are made children of the field, so cloning the field copies them with
    // it; the clone test depends on that.
    void SetUp() override
    {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        RectTransform& rt = RectTransform::CreateObject("Field", &canvas.gameObject());
        field = rt.gameObject().AddComponent<InputField>();
        label = RectTransform::CreateObject("Label", &rt.gameObject()).gameObject().AddComponent<Text>();
        placeholder =
            RectTransform::CreateObject("Hint", &rt.gameObject()).gameObject().AddComponent<Image>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        changed = field->onValueChanged.Connect([this](const std::string& _t)
                                                { journal.push_back("changed:" + _t); });
        submitted =
            field->onSubmit.Connect([this](const std::string& _t) { journal.push_back("submit:" + _t); });
        ended = field->onEndEdit.Connect([this](const std::string& _t) { journal.push_back("end:" + _t); });
    }

    // One frame in which the backend reported `_text` typed and `_key` pressed (0 = none).
    void Type(const std::string& _text, int _key = 0)
    {
        // The hook feeds input from inside Step, in the Input phase, where the field then finds
        // it. It captures the arguments by reference, which holds because it is removed before
        // Type returns.
        const int hook = FrameLoop::AddHook(eFramePhase::Input,
                                            [&]
                                            {
                                                Input::AddText(_text);
                                                if (_key != 0)
                                                    Input::SetKey(_key, true);
                                            });
        Step();
        // Left in place, the hook would type the same text again in the next frame.
        FrameLoop::RemoveHook(hook);
        // Releasing the key after the frame keeps the press to one Step and lets a later Type
        // press it anew.
        if (_key != 0)
            Input::SetKey(_key, false);
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Image* placeholder = nullptr;
    std::vector<std::string> journal;
    Engine::Connection changed, submitted, ended;
};

struct EditCase
{
    const char* name;
    eContentType type;
    // 0 means no limit: "Bobby" comes through whole without one and is cut to "Bobb" by a limit of
    // 4.
    int limit = 0;
    std::string initial;
    int caret = -1; // -1: at the end
    std::string typed;
    int key = 0;
    std::string expected;
    // Counted in code points, not bytes: "Zo" plus the two-byte \xC3\xAB is 4 bytes long, but the
    // caret ends at 3.
    int expectedCaret;
};

using TestSupport::PrintTo;

// Rows that leave out limit, caret or key get no limit, a caret at the end and no key press.
// Characters that a content type refuses are skipped one by one and do not stop the rest: "-12-3a"
// loses its second minus and the letter and becomes "-123".
const EditCase kEditCases[] = {
    {.name = "AppendAtTheEnd",
     .type = eContentType::Standard,
     .initial = "Bob",
     .typed = "by",
     .expected = "Bobby",
     .expectedCaret = 5},
    {.name = "CharacterLimit",
     .type = eContentType::Standard,
     .limit = 4,
     .initial = "Bob",
     .typed = "by",
     .expected = "Bobb",
     .expectedCaret = 4},
    {.name = "InsertAtTheCaret",
     .type = eContentType::Standard,
     .initial = "Bob",
     .caret = 1,
     .typed = "x",
     .expected = "Bxob",
     .expectedCaret = 2},
    {.name = "Alphanumeric",
     .type = eContentType::Alphanumeric,
     .initial = "",
     .typed = "a_b-1 c",
     .expected = "ab1c",
     .expectedCaret = 4},
    {.name = "IntegerWithOneLeadingMinus",
     .type = eContentType::IntegerNumber,
     .initial = "",
     .typed = "-12-3a",
     .expected = "-123",
     .expectedCaret = 4},
    {.name = "BackspaceCharacters",
     .type = eContentType::Standard,
     .initial = "Bob",
     .typed = "\b\b",
     .expected = "B",
     .expectedCaret = 1},
    {.name = "BackspaceKey",
     .type = eContentType::Standard,
     .initial = "Bob",
     .typed = "",
     .key = InputFieldKeys::Backspace,
     .expected = "Bo",
     .expectedCaret = 2},
    {.name = "BackspaceAtTheStart",
     .type = eContentType::Standard,
     .initial = "Bob",
     .caret = 0,
     .typed = "",
     .key = InputFieldKeys::Backspace,
     .expected = "Bob",
     .expectedCaret = 0},
    {.name = "DeleteKey",
     .type = eContentType::Standard,
     .initial = "Bob",
     .caret = 0,
     .typed = "",
     .key = InputFieldKeys::Delete,
     .expected = "ob",
     .expectedCaret = 0},
    {.name = "MultiByteBackspace",
     .type = eContentType::Standard,
     .initial = "Zo\xC3\xAB",
     .typed = "\b",
     .expected = "Zo",
     .expectedCaret = 2},
    {.name = "LimitCountsCodePoints",
     .type = eContentType::Standard,
     .limit = 3,
     .initial = "Zo",
     .typed = "\xC3\xAB\xC3\xAB",
     .expected = "Zo\xC3\xAB",
     .expectedCaret = 3},
    {.name = "ControlCharactersIgnored",
     .type = eContentType::Standard,
     .initial = "",
     .typed = "a\tb\x01",
     .expected = "ab",
     .expectedCaret = 2},
};

class CoreInputFieldEdit : public CoreInputField, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(CoreInputFieldEdit, TypedTextAndKeys)
{
    const EditCase& c = GetParam();
    // Type and limit go in before the text, so the initial value is held to the same rules as the
    // typing.
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->SetTextWithoutNotify(c.initial);
    field->ActivateInputField();
    // Set after activation, so the row's caret is the one in force when the text arrives. Rows
    // with -1 count on activation leaving it behind the last character.
    if (c.caret >= 0)
        field->SetCaretPosition(c.caret);
    Type(c.typed, c.key);
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(field->caretPosition(), c.expectedCaret);
    EXPECT_EQ(label->text(), c.expected);
    EXPECT_TRUE(field->isFocused());
    // BackspaceAtTheStart changes nothing and so has no event to look for. Elsewhere the last
    // entry is checked, as typing raises one event for each accepted character.
    if (c.expected != c.initial)
    {
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back(), "changed:" + c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreInputFieldEdit, ::testing::ValuesIn(kEditCases), TestSupport::CaseName());

// Walks one field through the ways editing can end: newline, Return, Escape, deactivation and a
// group that turns interaction off. The text "Ann" is carried through all of them.
TEST_F(CoreInputField, SubmitEndEditAndFocus)
{
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "typing needs focus";
    EXPECT_TRUE(placeholder->enabled());

    field->ActivateInputField();
    // The newline submits and ends the edit in the middle of the string, so "rest" arrives without
    // focus and is dropped. Submit comes before end.
    Type("Ann\nrest");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"changed:A", "changed:An", "changed:Ann", "submit:Ann", "end:Ann"}));
    EXPECT_FALSE(field->isFocused());
    // The placeholder shows while the text is empty and stays hidden once there is some, even
    // without focus.
    EXPECT_FALSE(placeholder->enabled());

    journal.clear();
    field->ActivateInputField();
    // The Return key acts as the typed newline did; with no text typed there is no "changed"
    // entry.
    Type("", InputFieldKeys::Return);
    EXPECT_EQ(journal, (std::vector<std::string>{"submit:Ann", "end:Ann"}));

    journal.clear();
    field->ActivateInputField();
    Type("", InputFieldKeys::Escape);
    EXPECT_EQ(journal, (std::vector<std::string>{"end:Ann"})) << "escape ends editing without submitting";

    journal.clear();
    field->ActivateInputField();
    // Deactivation ends the edit within the call itself: the journal is checked with no frame in
    // between.
    field->gameObject().SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"end:Ann"}));
    EXPECT_FALSE(field->isFocused());
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused()) << "inactive fields take no focus";

    field->gameObject().SetActive(true);
    CanvasGroup& group = *field->gameObject().AddComponent<CanvasGroup>();
    field->ActivateInputField();
    ASSERT_TRUE(field->isFocused());
    group.SetInteractable(false);
    // The "x" comes in the same frame in which the field notices the group, and it must not reach
    // the text.
    Type("x");
    EXPECT_FALSE(field->isFocused()) << "a group that turns interaction off ends editing";
    EXPECT_EQ(field->text(), "Ann");
    // The group is still not interactable, so activation is refused just as on an inactive field.
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

// A clone must work on its own label and must not report to the original's listeners.
TEST_F(CoreInputField, ClonesRemapTheirLabelAndDropListeners)
{
    field->SetText("Zed");
    journal.clear();
    GameObject* clone = GameObject::Instantiate(field->gameObject(), field->gameObject().parent());
    InputField& copy = *clone->GetComponent<InputField>();
    // The reference to the label is redirected to the matching child of the clone; copied as it
    // was, it would make both fields write to one label.
    EXPECT_EQ(copy.textComponent(), clone->GetComponentInChildren<Text>());
    EXPECT_NE(copy.textComponent(), label);
    EXPECT_EQ(copy.onValueChanged.Count(), 0u);
    copy.SetText("Amy");
    EXPECT_EQ(copy.textComponent()->text(), "Amy");
    EXPECT_EQ(label->text(), "Zed");
    // Had the listeners been copied, "changed:Amy" would be in the journal.
    EXPECT_TRUE(journal.empty());
}

TEST_F(CoreInputField, SetTextKeepsWhatTheRulesAllow)
{
    field->SetContentType(eContentType::IntegerNumber);
    field->SetCharacterLimit(3);
    // Letters are filtered out before the limit counts: 1, 2 and 3 fill the three places. Cutting
    // to "12a" first would leave just "12". The whole call raises one event.
    field->SetText("12ab34");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(journal, (std::vector<std::string>{"changed:123"}));
    field->SetText("123");
    EXPECT_EQ(journal.size(), 1u) << "no change, no event";
    // A lower limit trims the present text at once and reports it, which is the second journal
    // entry counted below.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "12");
    // Adds no event, but the placeholder must still come back for the empty text.
    field->SetTextWithoutNotify("");
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(placeholder->enabled());
}

} // namespace
} // namespace CoreUi
