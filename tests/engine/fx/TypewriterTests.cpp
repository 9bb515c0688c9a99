/*
 * Drives a typewriter effect over a text label and checks what the label shows and which events
 * are raised as frames pass. A rig types one character per frame and collects the events; a table
 * of markups and frame counts covers how tags are treated, and further tests cover event order,
 * rate, time scale, skipping and writes from outside. ShowText sets the text and, unless told
 * otherwise, starts typing; Step then reveals it.
 */
#include "FxTestSupport.h"

#include "engine/fx/TypewriterEffect.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"

#include <string>

namespace FxTests
{
namespace
{

struct TypewriterRig
{
    Text* label = nullptr;
    TypewriterEffect* typewriter = nullptr;
    int starts = 0;
    int completes = 0;
    std::vector<std::string> typed;

    TypewriterRig()
    {
        GameObject& object = RectTransform::CreateObject("Label").gameObject();
        label = object.AddComponent<Text>();
        typewriter = object.AddComponent<TypewriterEffect>();
        typewriter->CharactersPerSecond = 60.0f; // one character per headless frame
        m_Start = typewriter->OnTypingStart.Connect([this] { ++starts; });
        // The event hands over a view of the character's bytes, so each one is copied into a
        // string to outlive the call.
        m_Char =
            typewriter->OnCharacterTyped.Connect([this](std::string_view _c) { typed.emplace_back(_c); });
        m_Complete = typewriter->OnTypingComplete.Connect([this] { ++completes; });
    }

private:
    Engine::Connection m_Start;
    Engine::Connection m_Char;
    Engine::Connection m_Complete;
};

struct TypingPoint
{
    const char* name;
    const char* markup;
    int frames;
    const char* shown;
};

using TestSupport::PrintTo;

const char* const kTagged = "Hi <color=red>you</color>!";

// Well-formed tags take no time: they come with the character after them, or with the last
// character when they trail. Markup that doesn't form a valid tag is typed character by character,
// so an unknown tag shows its bracket and first letter after two frames. The é is two bytes but
// one step.
const TypingPoint kTypingPoints[] = {
    {.name = "NothingInTheStartFrame", .markup = kTagged, .frames = 0, .shown = ""},
    {.name = "FirstCharacter", .markup = kTagged, .frames = 1, .shown = "H"},
    {.name = "BeforeTheTag", .markup = kTagged, .frames = 3, .shown = "Hi "},
    {.name = "TagComesWithTheCharacterAfterIt", .markup = kTagged, .frames = 4, .shown = "Hi <color=red>y"},
    {.name = "InsideTheTag", .markup = kTagged, .frames = 6, .shown = "Hi <color=red>you"},
    {.name = "ClosingTagWithTheNextCharacter", .markup = kTagged, .frames = 7, .shown = kTagged},
    {.name = "SizeAndBoldTags", .markup = "<size=20><b>ab</b></size>", .frames = 1, .shown = "<size=20><b>a"},
    {.name = "TrailingTagsAtTheEnd", .markup = "<b>ab</b>", .frames = 2, .shown = "<b>ab</b>"},
    {.name = "UnknownTagIsText", .markup = "<x>y", .frames = 2, .shown = "<x"},
    {.name = "BadSizeIsText", .markup = "<size=0>z", .frames = 3, .shown = "<si"},
    {.name = "CloseWithNothingOpenIsText", .markup = "</color>a", .frames = 1, .shown = "<"},
    {.name = "LoneBracketIsText", .markup = "a<b", .frames = 2, .shown = "a<"},
    {.name = "CodePointsNotBytes", .markup = "h\xc3\xa9llo", .frames = 2, .shown = "h\xc3\xa9"},
};

class TypewriterReveal : public FxTest, public ::testing::WithParamInterface<TypingPoint>
{
};

TEST_P(TypewriterReveal, ShowsTheTextTypedSoFarWithItsTags)
{
    const TypingPoint& c = GetParam();
    TypewriterRig rig;
    rig.typewriter->ShowText(c.markup);
    Step(c.frames);
    EXPECT_EQ(rig.label->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypewriterReveal, ::testing::ValuesIn(kTypingPoints),
                         TestSupport::CaseName());

using Typewriter = FxTest;

TEST_F(Typewriter, RaisesStartInsideShowTextOneEventPerCharacterAndCompleteOnTheLastOne)
{
    TypewriterRig rig;
    rig.typewriter->ShowText(kTagged);
    EXPECT_EQ(rig.starts, 1);
    EXPECT_TRUE(rig.typewriter->IsTyping());
    EXPECT_EQ(rig.typewriter->CharacterCount(), 7);
    // Seven visible characters at one per frame: six frames leave the exclamation mark, and the
    // seventh completes.
    Step(6);
    EXPECT_EQ(rig.completes, 0);
    Step();
    EXPECT_EQ(rig.completes, 1);
    EXPECT_EQ(rig.typed, (std::vector<std::string>{"H", "i", " ", "y", "o", "u", "!"}));
    EXPECT_FALSE(rig.typewriter->IsTyping());
    Step(10);
    EXPECT_EQ(rig.completes, 1);
}

TEST_F(Typewriter, RateClocksAndEmptyText)
{
    TypewriterRig rig;
    rig.typewriter->CharactersPerSecond = 30.0f;
    rig.typewriter->TimescaleMode = eTimescaleMode::Unscaled;
    // Game time stands still here, so the progress below can come from real time alone.
    Time::SetTimeScale(0.0f);
    rig.typewriter->ShowText("abc");
    // Three frames at half a character each make 1.5, which shows one; six make three and complete
    // the text.
    Step(3);
    EXPECT_EQ(rig.label->text(), "a") << "one character every two frames, on real time";
    Step(3);
    EXPECT_EQ(rig.completes, 1);

    rig.typewriter->TimescaleMode = eTimescaleMode::Scaled;
    rig.typewriter->ShowText("abc");
    Step(30);
    EXPECT_EQ(rig.label->text(), "") << "game time stands still";
    Time::SetTimeScale(1.0f);

    // Replaces the unfinished text; dropping it raises no completion, as the count is still 1.
    rig.typewriter->ShowText("");
    EXPECT_EQ(rig.completes, 1);
    Step();
    EXPECT_EQ(rig.completes, 2) << "an empty text completes on the next frame";
}

TEST_F(Typewriter, SkipShowsEverythingAtOnceAndCompletesOnce)
{
    TypewriterRig rig;
    rig.typewriter->ShowText(kTagged);
    Step(2);
    rig.typewriter->Skip();
    EXPECT_EQ(rig.label->text(), kTagged);
    EXPECT_EQ(rig.completes, 1);
    EXPECT_EQ(rig.typed.size(), 2u) << "the skipped characters raise no event";
    rig.typewriter->Skip();
    Step(20);
    EXPECT_EQ(rig.completes, 1);
    EXPECT_EQ(rig.typed.size(), 2u);
}

TEST_F(Typewriter, AnOutsideWriteEndsTheTypingAndShowingWithoutTypingIsInstant)
{
    TypewriterRig rig;
    rig.typewriter->ShowText("typing");
    Step(2);
    // A write by someone else ends the typing without a completion, and the text stays as written.
    rig.label->SetText("Whole text");
    Step(10);
    EXPECT_EQ(rig.label->text(), "Whole text");
    EXPECT_FALSE(rig.typewriter->IsTyping());
    EXPECT_EQ(rig.completes, 0);

    // With this off ShowText reveals the text in full at once, and the start count stays at 1 from
    // the first text.
    rig.typewriter->StartTypingOnShow = false;
    rig.typewriter->ShowText("<b>now</b>");
    EXPECT_EQ(rig.label->text(), "<b>now</b>");
    EXPECT_EQ(rig.typewriter->VisibleCharacterCount(), 3);
    EXPECT_EQ(rig.starts, 1);

    rig.label->SetSupportRichText(false);
    // Three characters of opening tag, three of text and four of closing tag make ten.
    rig.typewriter->StartTyping();
    EXPECT_EQ(rig.typewriter->CharacterCount(), 10) << "without rich text the tags are characters";
}

} // namespace
} // namespace FxTests
