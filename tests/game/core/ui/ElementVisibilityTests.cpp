/*
 * Checks what a UI element goes through when it is shown, hidden, enabled or disabled: its
 * visibility state, its container, whether it takes input, its place in the layout and the order
 * of its events. A journal gathers two kinds of lines, those of the callbacks handed to Show or
 * Hide ("show start") and those of the element's own actions ("ActionShowStart"). Tests build an
 * element, start listening before the first act, and compare the lines right after the act and
 * again once any animation has had time to finish. Lines from preparatory steps are cleared so
 * that a comparison holds only the act under test.
 */
#include "UiComponentsTestSupport.h"

#include "core/ui/Button/UIButton.h"

#include "engine/ui/LayoutElement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace UiComponentsTest
{
namespace
{

using TestSupport::PrintTo;

using QF::UI::Core::Components::Button::UIButton;

// Selects what the button's FbToggle gets. Only Timed lets an animated show outlast the call that
// starts it; None leaves the field untouched.
enum class ePlayer
{
    Timed, // a 0.2 s show
    Empty, // a player without steps
    None,
};

// What an act works on, bundled so that each act can be a plain function. The button is null until
// the test has built it, so an act may run only after that.
struct Rig
{
    UIButton* button = nullptr;
    Journal journal;
};

// One way of reaching a visibility state, with the outcome expected. The defaults describe an
// active button with a timed player that ends shown, so a row names only what differs. Rows use
// designated initializers, which must follow the declaration order of these fields.
struct PathCase
{
    const char* name;
    ePlayer player = ePlayer::Timed;
    bool feedbacksActive = true;
    bool parentActive = true;
    // This and the state have no default, so every row has to name them.
    void (*act)(Rig&);
    eVisibility state;
    bool containerActive = true;
    bool interactable = true;
    // Right after the act, and 60 frames later.
    std::vector<std::string> atOnce;
    // Differs from the lines at once only in the Animated row, where the completion arrives with
    // later frames.
    std::vector<std::string> settled;
};

// In each phase the callback handed to Show runs before the element's action. Both lists stand
// above kPaths because its rows copy them during initialization, which follows the order in the
// file.
const std::vector<std::string> kShowCycle = {"show start", "ActionShowStart", "show complete",
                                             "ActionShowComplete"};
// The part of the cycle that an animated show reports at once.
const std::vector<std::string> kShowStarted = {"show start", "ActionShowStart"};

// Only asks for the animation; the rows below show when the element falls back to the instant
// path.
void ShowAnimated(Rig& _rig)
{
    _rig.journal.Show(*_rig.button, true);
}

void ShowInstantly(Rig& _rig)
{
    _rig.journal.Show(*_rig.button, false);
}

// Five frames are short enough to leave the 0.2 s show running, so the hide meets it halfway.
void HideDuringShow(Rig& _rig)
{
    _rig.journal.Show(*_rig.button, true);
    StepFrames(5);
    _rig.journal.Hide(*_rig.button, true);
}

// The element starts hidden, so it is first shown instantly to have something to hide. Those lines
// are dropped, and the journal begins with the hide.
void ShowDuringHide(Rig& _rig)
{
    _rig.journal.Show(*_rig.button, false);
    _rig.journal.lines.clear();
    _rig.journal.Hide(*_rig.button, true);
    StepFrames(5);
    _rig.journal.Show(*_rig.button, true);
}

// An animated request stays animated only with a player that has steps, an active parent and
// feedbacks on. If one of these is lacking, the whole cycle is reported within the call, as for an
// instant show. The last two rows reverse a running animation, which also ends at once and in the
// later request's state.
const PathCase kPaths[] = {
    {.name = "Instant",
     .act = ShowInstantly,
     .state = eVisibility::Shown,
     .atOnce = kShowCycle,
     .settled = kShowCycle},
    {.name = "Animated",
     .act = ShowAnimated,
     .state = eVisibility::Shown,
     .atOnce = kShowStarted,
     .settled = kShowCycle},
    {.name = "NoPlayer",
     .player = ePlayer::None,
     .act = ShowAnimated,
     .state = eVisibility::Shown,
     .atOnce = kShowCycle,
     .settled = kShowCycle},
    {.name = "PlayerWithoutSteps",
     .player = ePlayer::Empty,
     .act = ShowAnimated,
     .state = eVisibility::Shown,
     .atOnce = kShowCycle,
     .settled = kShowCycle},
    {.name = "ObjectInactive",
     .parentActive = false,
     .act = ShowAnimated,
     .state = eVisibility::Shown,
     .atOnce = kShowCycle,
     .settled = kShowCycle},
    {.name = "FeedbacksOff",
     .feedbacksActive = false,
     .act = ShowAnimated,
     .state = eVisibility::Shown,
     .atOnce = kShowCycle,
     .settled = kShowCycle},
    // The running show is skipped and the hide takes the instant path: the show never completes.
    {.name = "HideDuringShow",
     .act = HideDuringShow,
     .state = eVisibility::Hidden,
     .containerActive = false,
     .interactable = false,
     .atOnce = {"show start", "ActionShowStart", "hide start", "ActionHideStart", "hide complete",
                "ActionHideComplete"},
     .settled = {"show start", "ActionShowStart", "hide start", "ActionHideStart", "hide complete",
                 "ActionHideComplete"}},
    // The mirror: shown with its container on, and the hide never completes.
    {.name = "ShowDuringHide",
     .act = ShowDuringHide,
     .state = eVisibility::Shown,
     .atOnce = {"hide start", "ActionHideStart", "show start", "ActionShowStart", "show complete",
                "ActionShowComplete"},
     .settled = {"hide start", "ActionHideStart", "show start", "ActionShowStart", "show complete",
                 "ActionShowComplete"}},
};

class ElementPaths : public UiComponentsFixture, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(ElementPaths, EndInAStateThatAgreesWithTheContainer)
{
    const PathCase& c = GetParam();
    Rig rig;
    Engine::GameObject* parent = &MakeRect("Parent", canvas, 0, 0, 540, 960).gameObject();
    // Switched before the button is built, so in the ObjectInactive row the button is created
    // under an inactive parent.
    parent->SetActive(c.parentActive);
    rig.button =
        &MakeElement<UIButton>(parent, "Button",
                               [&](UIButton& _button)
                               {
                                   _button.FeedbacksActive = c.feedbacksActive;
                                   if (c.player == ePlayer::Timed)
                                       _button.FbToggle = &AddShowPlayer(_button.gameObject());
                                   else if (c.player == ePlayer::Empty)
                                       _button.FbToggle =
                                           _button.gameObject().AddComponent<Engine::FeedbackPlayer>();
                               });
    rig.journal.Listen(*rig.button);
    // These three checks fix the starting point, so that the state seen after the act was brought
    // about by the act.
    ASSERT_EQ(rig.button->VisibilityState(), eVisibility::Hidden) << "every element starts hidden";
    ASSERT_FALSE(rig.button->Container->activeSelf());
    ASSERT_FALSE(rig.button->interactable());

    c.act(rig);
    EXPECT_EQ(rig.button->VisibilityState(), c.state);
    EXPECT_EQ(rig.button->IsVisible(), c.state == eVisibility::Shown);
    // activeSelf is the container's own flag and ignores the parents, so it can be true even under
    // the inactive parent.
    EXPECT_EQ(rig.button->Container->activeSelf(), c.containerActive);
    EXPECT_EQ(rig.button->interactable(), c.interactable);
    EXPECT_EQ(rig.journal.lines, c.atOnce);

    // Time enough for a skipped animation to report a late completion, which would show up as an
    // extra line or a changed state.
    Step(60);
    EXPECT_EQ(rig.journal.lines, c.settled);
    EXPECT_EQ(rig.button->VisibilityState(), c.state);
    EXPECT_EQ(rig.button->Container->activeSelf(), c.containerActive);
    EXPECT_EQ(rig.button->interactable(), c.interactable);
}

INSTANTIATE_TEST_SUITE_P(UIElement, ElementPaths, ::testing::ValuesIn(kPaths), TestSupport::CaseName());

// Gives each test a hidden element with a timed player and a journal already listening; nothing
// has been shown yet.
class ElementCallbacks : public UiComponentsFixture
{
protected:
    void SetUp() override
    {
        UiComponentsFixture::SetUp();
        element = &MakeElement<Element>(canvas, "Element",
                                        [](Element& _e) { _e.FbToggle = &AddShowPlayer(_e.gameObject()); });
        journal.Listen(*element);
    }

    Element* element = nullptr;
    Journal journal;
};

TEST_F(ElementCallbacks, RunAgainAtALaterCompletionOfTheirKind)
{
    journal.Show(*element, true);
    Step(30);
    ASSERT_EQ(journal.lines, kShowCycle);

    // Another forward play of the player, by whatever means: the stored callbacks run again.
    journal.lines.clear();
    // Plays the player directly, without Show, so the callbacks can only be those stored by the
    // earlier call.
    element->FbToggle->PlayFeedbacks();
    Step(30);
    EXPECT_EQ(journal.lines, kShowCycle);
}

TEST_F(ElementCallbacks, AnEmptyShowReplacesThem)
{
    journal.Show(*element, false);
    journal.lines.clear();
    // Empty callbacks overwrite the stored ones instead of leaving them in place, so only the
    // element's actions are logged.
    element->Show({}, {}, false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ActionShowStart", "ActionShowComplete"}));

    // The hide pair is stored apart from the show pair.
    journal.Hide(*element, false);
    journal.lines.clear();
    // The short forms replace the callbacks as well: journal.Hide has just stored a hide pair, yet
    // Hide(false) logs no "hide start".
    element->Show(false);
    element->Hide(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ActionShowStart", "ActionShowComplete",
                                                       "ActionHideStart", "ActionHideComplete"}));
}

TEST_F(ElementCallbacks, AreHookedOncePerEnabledPeriod)
{
    // A listener left behind at each disable would make four after the loop, one from creation and
    // three from here, and the lines of the cycle would repeat.
    for (int i = 0; i < 3; ++i)
    {
        element->gameObject().SetActive(false);
        element->gameObject().SetActive(true);
    }
    journal.Show(*element, true);
    Step(30);
    EXPECT_EQ(journal.lines, kShowCycle) << "one listener per player event, however often it was enabled";
}

TEST_F(ElementCallbacks, DisablingStopsTheAnimationAndItsEvents)
{
    journal.Show(*element, true);
    // Three frames keep the 0.2 s show unfinished, so the disable cuts it off.
    Step(3);
    // Disables the component only; the object stays active, so the player has to be stopped by the
    // element rather than by its object going inactive.
    element->SetEnabled(false);
    Step(30);
    EXPECT_EQ(journal.lines, kShowStarted) << "no completion reaches a disabled element";
    EXPECT_FALSE(element->FbToggle->IsPlaying());
}

// Its hide never completes, so the container goes off at the disable: what counts as closed draws nothing.
TEST_F(ElementCallbacks, DisabledInTheMiddleOfItsHideEndsHiddenWithItsContainerOff)
{
    // Shown instantly so that the hide starts from a settled state.
    journal.Show(*element, false);
    journal.Hide(*element, true);
    Step(3);
    ASSERT_TRUE(element->Container->activeSelf()) << "the container stays on while the hide plays";
    element->SetEnabled(false);
    EXPECT_EQ(element->VisibilityState(), eVisibility::Hidden);
    EXPECT_FALSE(element->Container->activeSelf());
    // More frames than the hide would have needed, to see that nothing switches the container on
    // again.
    Step(30);
    EXPECT_FALSE(element->Container->activeSelf());

    // Enabled and shown again, it works as before.
    element->SetEnabled(true);
    journal.Show(*element, true);
    Step(30);
    EXPECT_EQ(element->VisibilityState(), eVisibility::Shown);
    EXPECT_TRUE(element->Container->activeSelf());
}

// The two flags and the state expected right after the object goes off and right after it comes
// back, with no frame in between.
struct EnableCase
{
    const char* name;
    bool showOnEnable;
    bool hideOnDisable;
    eVisibility afterDisable;
    eVisibility afterEnable;
};

class ElementEnableFlags : public UiComponentsFixture, public ::testing::WithParamInterface<EnableCase>
{
};

// Shown instantly first; then the object is switched off and on again.
TEST_P(ElementEnableFlags, ShowOnEnableAndHideOnDisable)
{
    const EnableCase& c = GetParam();
    Element& element = MakeElement<Element>(canvas, "Element",
                                            [&](Element& _e)
                                            {
                                                _e.FbToggle = &AddShowPlayer(_e.gameObject());
                                                _e.ShowOnEnable = c.showOnEnable;
                                                _e.HideOnDisable = c.hideOnDisable;
                                            });
    // Gives every row the same start, whether or not ShowOnEnable has already begun a show at
    // creation.
    element.Show(false);
    element.gameObject().SetActive(false);
    // Without HideOnDisable the state stays Shown although the object is off: the visibility state
    // does not follow the object's active flag.
    EXPECT_EQ(element.VisibilityState(), c.afterDisable);
    element.gameObject().SetActive(true);
    EXPECT_EQ(element.VisibilityState(), c.afterEnable);
    // In the Both row the show begun by the enable is animated, yet state and container have to
    // change at its start, not at its completion.
    EXPECT_EQ(element.Container->activeSelf(), c.afterEnable == eVisibility::Shown);
}

INSTANTIATE_TEST_SUITE_P(UIElement, ElementEnableFlags,
                         ::testing::Values(EnableCase{.name = "Neither",
                                                      .showOnEnable = false,
                                                      .hideOnDisable = false,
                                                      .afterDisable = eVisibility::Shown,
                                                      .afterEnable = eVisibility::Shown},
                                           EnableCase{.name = "HideOnDisable",
                                                      .showOnEnable = false,
                                                      .hideOnDisable = true,
                                                      .afterDisable = eVisibility::Hidden,
                                                      .afterEnable = eVisibility::Hidden},
                                           EnableCase{.name = "Both",
                                                      .showOnEnable = true,
                                                      .hideOnDisable = true,
                                                      .afterDisable = eVisibility::Hidden,
                                                      .afterEnable = eVisibility::Shown}),
                         TestSupport::CaseName());

TEST_F(UiComponentsFixture, ShowOnEnableShowsAtCreationAnimated)
{
    Element& element = MakeElement<Element>(canvas, "Element",
                                            [](Element& _e)
                                            {
                                                _e.FbToggle = &AddShowPlayer(_e.gameObject());
                                                // Set in the set-up callback, which has to run
                                                // before the element is first enabled for the show
                                                // to happen at creation.
                                                _e.ShowOnEnable = true;
                                            });
    // The element counts as visible while its show is still playing, so IsVisible does not mean
    // that the animation is over.
    EXPECT_TRUE(element.IsVisible());
    EXPECT_TRUE(element.FbToggle->IsPlaying());
    EXPECT_TRUE(element.Container->activeSelf());
}

class ElementLayout : public UiComponentsFixture, public ::testing::WithParamInterface<bool>
{
};

// The parameter is the ignore flag the layout element was configured with. For false the flag goes
// true (hidden), false (show starts), false (hide plays), true (hidden), false (shown again). For
// true it stays true throughout, so a show must restore the configured value and not simply clear
// the flag.
TEST_P(ElementLayout, IgnoresLayoutWhileHidden)
{
    const bool configured = GetParam();
    Element& element = MakeElement<Element>(
        canvas, "Element",
        [&](Element& _e)
        {
            _e.FbToggle = &AddShowPlayer(_e.gameObject());
            // Configured before the first check, because the element overrides the flag while
            // hidden and has to remember this value.
            _e.gameObject().AddComponent<Engine::UI::LayoutElement>()->SetIgnoreLayout(configured);
        });
    const auto* item = element.LayoutItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ignoreLayout()) << "hidden at creation";

    element.Show(true);
    EXPECT_EQ(item->ignoreLayout(), configured) << "back at the start of the show";
    Step(30);
    element.Hide(true);
    EXPECT_EQ(item->ignoreLayout(), configured) << "keeps its room while the hide plays";
    Step(30);
    EXPECT_TRUE(item->ignoreLayout());
    element.Show(false);
    // A second show still finds the configured value, so the true set while hidden has not
    // replaced it.
    EXPECT_EQ(item->ignoreLayout(), configured);
}

// Bool runs the test for false and for true; the lambda turns the value into a readable name,
// which has to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(UIElement, ElementLayout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _info)
                         { return std::string(_info.param ? "ConfiguredIgnored" : "ConfiguredInLayout"); });

} // namespace
} // namespace UiComponentsTest
