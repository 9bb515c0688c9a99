/*
 * Plays conversations in the game's own popup and checks typing speed, taps, speaker pictures,
 * cancellation and the end of the returned task. A test may replace the list of conversations,
 * then starts one by index and lets frames pass while the lines type themselves. A tap completes
 * the current line and starts the next; after the last line a marker waits for one more tap, which
 * closes the popup. The task has to be kept, as its IsDone() tells when the conversation is over.
 */
#include "support/CaseName.h"
#include "support/InterfaceSceneTest.h"
#include "support/Screenshot.h"

#include "game/ui/gameplay/SpeechBubble.h"
#include "game/ui/gameplay/TextWriter.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <DB_IconFrames.h>
#include <DB_PlayerProfile.h>
#include <engine/GameObject.h>
#include <engine/Time.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{

using QF::Game::UI::Gameplay::TextWriter;
using QF::Game::UI::Gameplay::UIPopupConversation;
using Bubble = QF::Game::UI::Gameplay::ConversationUI::SpeechBubble;
using Line = UIPopupConversation::TextData;

// The conversation popup of "SceneUI" as the game builds it; tests may replace its conversations.
class ConversationTest : public InterfaceSceneTest
{
protected:
    // Anywhere on the screen: every tap belongs to the conversation.
    static constexpr Engine::Vector2 kAnywhere{270, 300};

    void SetUp() override
    {
        InterfaceSceneTest::SetUp();
        LoadInterface();
    }
    void TearDown() override
    {
        // The time scale is global and the typing cases change it, so it is put back before the
        // base class cleans up.
        Engine::Time::SetTimeScale(1);
        InterfaceSceneTest::TearDown();
    }

    static UIPopupConversation& Popup() { return *UIPopupConversation::Instance(); }
    // Replaces the whole list by one conversation, which is then index 0. Call it before
    // StartConversation; the authored conversations are gone for the rest of the test.
    static void Play(std::vector<Line> _lines) { Popup().m_SpeechDataList = {{"Test", std::move(_lines)}}; }
    // Collects the bubbles in child order, which the tests read as line order: index 0 is the
    // first line. Children without a Bubble component are skipped.
    static std::vector<Bubble*> Bubbles()
    {
        std::vector<Bubble*> bubbles;
        for (const auto& child : Popup().m_SpeechBubbleContainer->children())
            if (auto* bubble = child->GetComponent<Bubble>())
                bubbles.push_back(bubble);
        return bubbles;
    }
    // Uses at(), so a missing bubble throws and fails the test instead of reading past the end.
    static std::string Speech(std::size_t _bubble) { return Bubbles().at(_bubble)->m_Speech->text(); }
    static bool MarkerShown() { return Popup().m_TapToContinueContainer->activeSelf(); }
    // A tap is seen the frame after the finger lifts.
    void TapOnce()
    {
        m_Tap.Tap(kAnywhere);
        TapDriver::Wait(1);
    }
    // The frames run until the marker shows (at most `_max`).
    static int FramesUntilMarker(int _max)
    {
        // Checks before waiting, so a marker that is already up gives 0. The loop looks _max + 1
        // times, and -1 means the marker never showed.
        for (int frame = 0; frame <= _max; ++frame)
        {
            if (MarkerShown())
                return frame;
            TapDriver::Wait(1);
        }
        return -1;
    }
};

struct TypingCase
{
    const char* Name;
    std::string Text;
    // UTF-16 units of the text.
    std::size_t Units;
    float TimeScale = 1;
};

using TestSupport::PrintTo;

class TypingTest : public ConversationTest, public ::testing::WithParamInterface<TypingCase>
{
};

// Turns the units into an expected number of frames and counts the frames until the marker
// appears. 20 units take 60 frames at time scale 1 and 120 at 0.5.
TEST_P(TypingTest, ALineIsTypedIn50MillisecondsOfGameTimePerUTF16Unit)
{
    const TypingCase& typing = GetParam();
    Engine::Time::SetTimeScale(typing.TimeScale);
    Play({{"Rosa", typing.Text, false}});
    const auto task = Popup().StartConversation(0);
    ASSERT_EQ(Bubbles().size(), 1u);
    EXPECT_EQ(TextWriter::Utf16Length(typing.Text), typing.Units);

    // 50 ms a unit: 3 frames of 1/60 s at time scale 1.
    const int expected = static_cast<int>(static_cast<float>(typing.Units * 3) / typing.TimeScale);
    // Ten frames of slack let a slow writer finish, so that the comparison can report how late it
    // was.
    const int frames = FramesUntilMarker(expected + 10);
    EXPECT_NEAR(frames, expected, 2);
    EXPECT_EQ(Speech(0), typing.Text);
    EXPECT_FALSE(task.IsDone()) << "the marker waits for a tap";
}

// Units are not bytes: the accented letter takes two bytes in UTF-8 but counts as one unit. "Hi "
// and two emoji give 3 + 2 × 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    Table, TypingTest,
    ::testing::Values(
        TypingCase{.Name = "TwentyUnitsInOneSecond", .Text = "Twenty units, typed.", .Units = 20},
        TypingCase{.Name = "AnAccentedLetterIsOneUnit", .Text = "Caf\u00e9 au lait, s'il vous", .Units = 23},
        TypingCase{.Name = "AnEmojiIsTwoUnits", .Text = "Hi \U0001F600\U0001F600", .Units = 7},
        TypingCase{.Name = "HalfTimeScaleTakesTwice",
                   .Text = "Twenty units, typed.",
                   .Units = 20,
                   .TimeScale = 0.5f},
        TypingCase{.Name = "AnEmptyLineAtOnce", .Text = "", .Units = 0}),
    TestSupport::CaseName());

TEST_F(ConversationTest, TheFirstUnitShowsAtOnceAndHalfASecondShowsTen)
{
    Play({{"Rosa", "Twenty units, typed.", false}});
    const auto task = Popup().StartConversation(0);
    EXPECT_EQ(Speech(0), "T");
    TapDriver::WaitSeconds(0.5);
    // The first unit shows at once, and 0.5 s / 50 ms adds ten more: 11, give or take one for the
    // frame in which the check falls.
    EXPECT_NEAR(static_cast<double>(Speech(0).size()), 11, 1) << Speech(0);
}

TEST_F(ConversationTest, ATapCompletesTheLineAndStartsTheNextThenTheMarkerWaitsForOneMoreTap)
{
    const auto task = Popup().StartConversation(0);
    ASSERT_TRUE(Popup().IsVisible());
    // Read from the authored list, so the test does not depend on the wording of the conversation.
    const std::string first = Popup().m_SpeechDataList[0].m_TextDataList[0].m_Speech;
    TapDriver::WaitSeconds(0.3);
    // The line must still be incomplete here; otherwise the tap below would have nothing to
    // complete.
    ASSERT_LT(Speech(0).size(), first.size());

    TapOnce();
    EXPECT_EQ(Speech(0), first);
    ASSERT_EQ(Bubbles().size(), 2u);
    EXPECT_LT(Speech(1).size(), Popup().m_SpeechDataList[0].m_TextDataList[1].m_Speech.size());
    EXPECT_TRUE(Popup().IsVisible()) << "a tap belongs to the conversation: it never closes the popup";

    const std::size_t lines = Popup().m_SpeechDataList[0].m_TextDataList.size();
    // Each tap completes line i and starts the one after it. The last of them completes the final
    // line, so the marker appears and the task is still open.
    for (std::size_t i = 1; i < lines; ++i)
        TapOnce();
    EXPECT_EQ(Bubbles().size(), lines);
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(task.IsDone());
    TapOnce();
    TapDriver::Wait(1); // the starter sees the end a frame later
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(Popup().IsVisible());
}

// "Hi" is two units long and finishes within the 0.3 seconds while the finger is down. The release
// then counts as the tap on the second line and completes it.
TEST_F(ConversationTest, AFingerHeldIntoTheNextLineIsThePressOfItsTap)
{
    Play({{"Rosa", "Hi", false}, {"Me", "A long answer that takes two seconds to type out.", true}});
    m_Tap.Hold(kAnywhere);
    const auto task = Popup().StartConversation(0);
    TapDriver::WaitSeconds(0.3);
    ASSERT_EQ(Bubbles().size(), 2u) << "the first line typed itself out under the held finger";
    EXPECT_EQ(Speech(0), "Hi");
    EXPECT_LT(Speech(1).size(), 20u);

    m_Tap.Release();
    TapDriver::Wait(1);
    EXPECT_EQ(Speech(1), "A long answer that takes two seconds to type out.");
    EXPECT_TRUE(MarkerShown());
    TapOnce();
    TapDriver::Wait(1); // the starter sees the end a frame later
    EXPECT_TRUE(task.IsDone());
}

// An empty conversation needs just one tap to end, so a single mouse click is enough to show that
// the mouse path works.
TEST_F(ConversationTest, AClickIsATapToo)
{
    Play({});
    const auto task = Popup().StartConversation(0);
    TapDriver mouse(TapDriver::eVia::Mouse);
    mouse.Tap(kAnywhere);
    TapDriver::Wait(2);
    EXPECT_TRUE(task.IsDone());
}

TEST_F(ConversationTest, WithoutLinesTheMarkerShowsAtOnceAndOneTapCloses)
{
    Play({});
    const auto task = Popup().StartConversation(0);
    TapDriver::Wait(1);
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_TRUE(MarkerShown());
    EXPECT_TRUE(Bubbles().empty());
    TapOnce();
    TapDriver::Wait(1); // the starter sees the end a frame later
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(Popup().IsVisible());
}

// Tries a negative index, the first one past the end and one far beyond. Each task is finished
// when StartConversation returns, without a frame in between.
TEST_F(ConversationTest, AnIndexOutsideTheListEndsAtOnceShowingNothing)
{
    for (const int index : {-1, static_cast<int>(Popup().m_SpeechDataList.size()), 99})
    {
        const auto task = Popup().StartConversation(index);
        EXPECT_TRUE(task.IsDone()) << index;
        EXPECT_FALSE(Popup().IsVisible()) << index;
    }
}

// Guards the authored data: conversations 0, 1 and 3 have 5 to 8 lines, exactly three speakers and
// a picture for each, while number 2 has a single line.
TEST_F(ConversationTest, TheAuthoredConversationsAreZeroOneAndThreeWithTwoAPlaceholder)
{
    const auto& list = Popup().m_SpeechDataList;
    ASSERT_EQ(list.size(), 4u);
    for (const std::size_t played : {0u, 1u, 3u})
    {
        SCOPED_TRACE(played);
        const auto& lines = list[played].m_TextDataList;
        EXPECT_GE(lines.size(), 5u);
        EXPECT_LE(lines.size(), 8u);
        std::set<std::string> speakers;
        for (const Line& line : lines)
        {
            speakers.insert(line.m_PersonName);
            EXPECT_EQ(line.m_IsRight, line.m_PersonName == "Me") << "the player speaks on the right";
            EXPECT_FALSE(Popup().GetPersonIcon(line.m_PersonName).empty()) << line.m_PersonName;
        }
        EXPECT_EQ(speakers.size(), 3u) << "the player and two hotel characters";
    }
    EXPECT_EQ(list[2].m_TextDataList.size(), 1u);
}

class PersonIconTest : public ConversationTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PersonIconTest, MeShowsTheProfileFrameInUseElseTheSpeakerList)
{
    const bool frameInUse = GetParam();
    const auto frames = DB_PlayerProfile::E_Default()->IconFrames();
    // Two frames are needed because the test marks the second one, index 1; a lookup that just
    // took the first frame would then fail.
    ASSERT_TRUE(frames && frames->size() >= 2);
    // Clears every frame first, so that either none or exactly one is in use.
    for (const auto& frame : *frames)
        frame->SetIsUsing(false);
    if (frameInUse)
        (*frames)[1]->SetIsUsing(true);
    const std::string expected = frameInUse ? (*frames)[1]->Icon().Path : std::string("icon/person-me");

    EXPECT_EQ(Popup().GetPersonIcon("Me"), expected);
    EXPECT_EQ(Popup().GetPersonIcon("me"), "") << "the name is case-sensitive";
    EXPECT_EQ(Popup().GetPersonIcon("Rosa"), "icon/person-rosa");
    EXPECT_EQ(Popup().GetPersonIcon("Nobody"), "");

    Play({{"Me", "Hello.", true}, {"Nobody", "Who?", false}});
    const auto task = Popup().StartConversation(0);
    // One tap completes the first line and opens the second, which puts both speakers' bubbles on
    // the screen.
    TapOnce();
    ASSERT_EQ(Bubbles().size(), 2u);
    EXPECT_EQ(Bubbles()[0]->m_Icon->sprite(), expected);
    EXPECT_EQ(Bubbles()[0]->m_NameText->text(), "Me");
    EXPECT_EQ(Bubbles()[1]->m_Icon->sprite(), "") << "a speaker without a picture shows none";
}

INSTANTIATE_TEST_SUITE_P(Frames, PersonIconTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _info)
                         { return _info.param ? std::string("FrameInUse") : std::string("NoFrameInUse"); });

// Starts conversation 1 while 0 is still typing. The first task ends by cancellation, its bubble
// is removed and the cancellation is logged, but the popup stays open for the second.
TEST_F(ConversationTest, ASecondConversationCancelsTheFirstAndKeepsThePopup)
{
    const auto first = Popup().StartConversation(0);
    TapDriver::WaitSeconds(0.3);
    const auto second = Popup().StartConversation(1);
    TapDriver::Wait(2);

    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(second.IsDone());
    EXPECT_TRUE(Popup().IsVisible()) << "the cancelled one leaves the popup to the newer";
    const bool logged = std::any_of(m_Log.Lines.begin(), m_Log.Lines.end(),
                                    [](const auto& _line)
                                    { return _line.second.starts_with("OperationCanceledException : "); });
    EXPECT_TRUE(logged);
    ASSERT_EQ(Bubbles().size(), 1u) << "no bubble of the first conversation is left";
    EXPECT_EQ(Bubbles()[0]->m_NameText->text(), Popup().m_SpeechDataList[1].m_TextDataList[0].m_PersonName);

    // The bound of 12 is enough for the longest authored conversation: 8 taps to complete its
    // lines and one to close it. The loop stops early once the task is done.
    for (int i = 0; i < 12 && !second.IsDone(); ++i)
        TapOnce();
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(Popup().IsVisible());
}

// Restarts the typing, destroys the writer during it and checks two things: the label keeps its
// text, and the conversation moves on to the second line.
TEST_F(ConversationTest, AWriterDestroyedInTheMiddleOfARestartedTypingLeavesItsLineAsItStands)
{
    Play({{"Rosa", "A first line, long enough to be typed for a while.", false}, {"Me", "Second.", true}});
    const auto task = Popup().StartConversation(0);
    TapDriver::Wait(20); // some 7 units of the line
    ASSERT_EQ(Bubbles().size(), 1u);
    TextWriter& writer = *Bubbles()[0]->m_TextWriter;
    // Shows whether the writer is gone without touching the reference, which is invalid after the
    // destruction.
    const Engine::Handle<TextWriter> handle(&writer);
    // Types again what the label shows by now: the typing before is cancelled and ends at its next wait.
    writer.TextFlow();
    TapDriver::Wait(2);
    ASSERT_FALSE(writer.IsTextFlowComplete());
    const std::string typed = Speech(0);
    Engine::GameObject::Destroy(&writer);
    // Three frames are one typing interval of 50 ms, enough for a writer that was still running to
    // add a unit.
    TapDriver::Wait(3);

    EXPECT_FALSE(handle);
    EXPECT_EQ(Speech(0), typed) << "nothing types on";
    EXPECT_EQ(Bubbles().size(), 2u) << "a line without its writer counts as typed";
}

#if defined(HOTEL_SCREENSHOT_DIR)
TEST_F(InterfaceSceneTest, TheConversationInMidLine)
{
    TestScreenshot::UseRealFonts();
    LoadInterface();
    UIPopupConversation& popup = *UIPopupConversation::Instance();
    const auto task = popup.StartConversation(0);
    TapDriver::WaitSeconds(0.5);
    for (int i = 0; i < 2; ++i)
    {
        m_Tap.Tap({270, 300});
        TapDriver::Wait(1);
    }
    TapDriver::WaitSeconds(1.2);
    ASSERT_EQ(popup.m_SpeechBubbleContainer->childCount(), 3);
    std::string error;
    const auto pixels = TestScreenshot::Write("sceneui-conversation.png", error);
    // Restored before the result is asserted, since a failed ASSERT leaves the test at once and
    // would skip it.
    TestScreenshot::UseDefaultFonts();
    ASSERT_TRUE(pixels.has_value()) << error;
}
#endif

} // namespace
