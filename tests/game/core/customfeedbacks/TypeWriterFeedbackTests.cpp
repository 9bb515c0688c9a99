/*
 * Runs a typing step on a label and checks the text at the play, after a skip and after a restore,
 * with and without a TypewriterEffect on the label. Three different texts, "Before", "Start" and
 * "Hello", make it plain whether the label shows its old text, the step's initial text or its new
 * one. A typewriter has to be on the label before the player is initialised, because the step sets
 * it up then.
 */
#include "game/core/customfeedbacks/StepTestSupport.h"

#include "core/customfeedbacks/TypeWriterFeedback.h"

#include <engine/GameObject.h>
#include <engine/fx/TypewriterEffect.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <gtest/gtest.h>

namespace StepTests
{
namespace
{

using QF::Core::CustomFeedbacks::TypeWriterFeedback;

// A label reading "Before"; the step on the label's own player finds it by itself.
class TypeWriterStepTest : public StepTest
{
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        RectTransform& rect = MakeRect(CanvasObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100});
        m_Label = rect.gameObject().AddComponent<Text>();
        m_Label->SetText("Before");
        // Added to the label's own object, where the step looks for its text, so NewPlayer, which
        // makes a separate object, does not fit.
        m_Player = rect.gameObject().AddComponent<FeedbackPlayer>();
        m_Player->InitializationMode = eInitializationMode::Script;
        m_Step = &m_Player->AddFeedback<TypeWriterFeedback>();
        m_Step->InitialText = "Start";
        m_Step->NewText = "Hello";
    }

    Text* m_Label = nullptr;
    FeedbackPlayer* m_Player = nullptr;
    TypeWriterFeedback* m_Step = nullptr;
};

TEST_F(TypeWriterStepTest, TypesTheNewTextSkipShowsItWholeAndRestoreShowsTheInitialText)
{
    auto& typewriter = *m_Label->gameObject().AddComponent<TypewriterEffect>();
    // Turned off first, so that finding it on after Initialization proves the step changed it.
    typewriter.StartTypingOnShow = false;
    m_Player->Initialization();
    ASSERT_EQ(m_Step->TargetText.Get(), m_Label) << "found on the player's object";
    EXPECT_TRUE(typewriter.StartTypingOnShow) << "the step types whatever it shows";

    m_Player->PlayFeedbacks();
    EXPECT_TRUE(typewriter.IsTyping());
    EXPECT_EQ(m_Label->text(), "") << "typing starts from nothing";
    // Long enough for a first letter but too short for all five of "Hello", so the skip interrupts
    // real typing.
    Step(4);
    EXPECT_GT(typewriter.VisibleCharacterCount(), 0);
    EXPECT_LT(typewriter.VisibleCharacterCount(), 5);

    m_Player->SkipToTheEnd();
    EXPECT_EQ(m_Label->text(), "Hello");
    Step(10);
    EXPECT_EQ(m_Label->text(), "Hello") << "the typing does not go on after the skip";

    m_Player->RestoreInitialValues();
    EXPECT_EQ(m_Label->text(), "Start") << "the initial text, not the label's text from before the play";
}

TEST_F(TypeWriterStepTest, WithoutATypewriterAPlayOnlyKeepsTheInitialText)
{
    m_Player->Initialization();
    m_Player->PlayFeedbacks();
    Step(10);
    EXPECT_EQ(m_Label->text(), "Before");
    // "Start" has not been on the label until now, so the restore must take it from the step and
    // not from what was shown.
    m_Player->RestoreInitialValues();
    EXPECT_EQ(m_Label->text(), "Start");
    m_Player->SkipToTheEnd();
    EXPECT_EQ(m_Label->text(), "Hello") << "a skip writes the text itself";
}

} // namespace
} // namespace StepTests
