/*
 * Tests a toggle and its group by building real scene objects, driving them through calls or
 * simulated input, and checking the state, the check mark's look and the notifications raised. The
 * fixture builds a toggle inside a scene build, shows it without feedbacks and only then starts
 * writing its value changes into a shared list as "name:state". A test makes its group first, then
 * the toggles that join it, then steps frames so that start-up work and fades can run. The
 * parameterised suites repeat one scenario over the transition kinds, instant or played changes,
 * and shown or hidden toggles.
 */
#include "UiComponentsTestSupport.h"

#include "core/ui/Toggle/UIToggle.h"
#include "core/ui/Toggle/UIToggleGroup.h"

#include "engine/fx/LocalScaleStep.h"
#include "engine/ui/LayoutElement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace UiComponentsTest
{
namespace
{

using TestSupport::PrintTo;

using Engine::UI::Color;
using QF::UI::Core::Components::Toggle::UIToggle;
using QF::UI::Core::Components::Toggle::UIToggleGroup;

// With 0.2 s taking 12 frames, 0.1 s takes 6; the starting frame makes 7, so 8 steps end past the
// fade.
constexpr int kFadeFrames = 8; // 0.1 s and a frame for the fade to start

// Toggles made here share the canvas and one change list, so the list shows the order of
// notifications across toggles, not just their number.
class ToggleTest : public UiComponentsFixture
{
protected:
    // A shown toggle at (x, y) with a check mark under its container; `_configure` runs before its hooks.
    UIToggle& MakeToggle(const std::string& _name, float _x, UIToggleGroup* _group = nullptr,
                         const std::function<void(UIToggle&)>& _configure = {})
    {
        // The lambda runs inside the scene build, so the graphic, transition and group are in
        // place when the toggle's hooks first run.
        UIToggle& toggle = MakeElement<UIToggle>(canvas, _name,
                                                 [&](UIToggle& _t)
                                                 {
                                                     Engine::GameObject& mark = MakeImage(
                                                         "CheckMark", _t.Container.Get(), 20, 20, 80, 80);
                                                     _t.graphic = mark.GetComponent<Engine::UI::Image>();
                                                     // Fade is only the default: `_configure` comes later
                                                     // and may choose another transition.
                                                     _t.toggleTransition = UIToggle::ToggleTransition::Fade;
                                                     if (_group != nullptr)
                                                         _t.SetGroup(_group);
                                                     // Runs last, so that it can override the settings
                                                     // above and reach the check mark through
                                                     // `_t.graphic`.
                                                     if (_configure)
                                                         _configure(_t);
                                                 });
        // Replaces the position MakeElement gave. The toggle is 200 by 120, so one at x = 20 spans
        // 20 to 220 across and 300 to 420 in y; the pointer positions in the tests rely on this.
        toggle.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({_x, 300});
        toggle.Show(false);
        // Connected after the build and the show, so changes raised by those do not reach the
        // list. The listener holds references to the fixture and the toggle.
        m_Connections += toggle.onValueChanged.Connect(
            [this, &toggle](bool _on)
            { changes.push_back(fmt::format("{0}:{1}", toggle.gameObject().name, _on)); });
        return toggle;
    }

    // The switch-off flag is set within the build, before the group's hooks run. The object's
    // name, "Group", is part of the error text one test compares.
    UIToggleGroup& MakeGroup(bool _allowSwitchOff)
    {
        UIToggleGroup* group = nullptr;
        Build(
            [&]
            {
                group = MakeRect("Group", canvas, 0, 0, 540, 960).gameObject().AddComponent<UIToggleGroup>();
                group->SetAllowSwitchOff(_allowSwitchOff);
            });
        return *group;
    }

    // Reads the canvas renderer's alpha, where the transition shows its effect, not the alpha of
    // the graphic's own colour.
    static float CheckMarkAlpha(const UIToggle& _toggle)
    {
        return _toggle.graphic->canvasRenderer().GetAlpha();
    }

    // Entries such as "First:true", in the order raised. Tests clear it between steps to look at
    // one action alone.
    std::vector<std::string> changes;
    Engine::Connections m_Connections;
};

TEST_F(ToggleTest, AGroupWithoutSwitchOffKeepsOneToggleOn)
{
    UIToggleGroup& group = MakeGroup(false);
    UIToggle& first = MakeToggle("First", 20, &group);
    UIToggle& second = MakeToggle("Second", 180, &group);
    UIToggle& third = MakeToggle("Third", 340, &group);
    Step(1);
    // The group's first frame: the first member is turned on.
    EXPECT_TRUE(first.isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<UIToggle*>{&first}));
    changes.clear();

    // The arguments are the new value, instant and notify. The group refuses the change, yet
    // listeners still get one call carrying the state that was kept, true.
    first.SetValue(false, false, true);
    EXPECT_TRUE(first.isOn()) << "the last toggle on stays on";
    EXPECT_EQ(changes, (std::vector<std::string>{"First:true"}));

    changes.clear();
    second.SetValue(true, false, true);
    EXPECT_TRUE(second.isOn());
    EXPECT_FALSE(first.isOn());
    // The toggle that loses its place reports before the one that takes it, so a listener to the
    // second call already finds the first one off.
    EXPECT_EQ(changes, (std::vector<std::string>{"First:false", "Second:true"}));
    EXPECT_EQ(group.GetFirstActiveToggle(), &second);

    // A click on the third, as a player makes it.
    changes.clear();
    FakeInput::Step();
    // The toggles sit 160 apart but are 200 wide, so they overlap: the second ends at 380 and the
    // third spans 340 to 540. x = 440 is the third's middle and touches no other.
    input->MouseMove({440, 360});
    input->MouseButton(0, true);
    // Press and release fall in separate frames, so the input module sees both edges of the click.
    FakeInput::Step();
    input->MouseButton(0, false);
    FakeInput::Step();
    EXPECT_TRUE(third.isOn());
    EXPECT_FALSE(second.isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Second:false", "Third:true"}));
}

TEST_F(ToggleTest, AGroupWithSwitchOffLetsTheLastToggleGo)
{
    UIToggleGroup& group = MakeGroup(true);
    UIToggle& only = MakeToggle("Only", 20, &group);
    Step(1);
    EXPECT_FALSE(only.isOn()) << "nothing is turned on for it";
    // Turned on first, so that the next call really switches off the group's last active toggle.
    only.SetValue(true, false, true);
    only.SetValue(false, false, true);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, EnsureValidStateKeepsTheFirstOfSeveralOn)
{
    UIToggleGroup& group = MakeGroup(true);
    // Made without a group and registered by hand below; that allows two members to be on at once,
    // which is the state to be repaired.
    UIToggle& first = MakeToggle("First", 20);
    UIToggle& second = MakeToggle("Second", 180);
    // Notify is false here, so the list stays empty until the repair adds its own entry.
    first.SetValue(true, true, false);
    second.SetValue(true, true, false);
    group.RegisterToggle(&first);
    group.RegisterToggle(&second);
    group.RegisterToggle(&first);
    EXPECT_EQ(group.toggles().size(), 2u) << "a member registers once";
    // Switch-off is forbidden only once both toggles are on. The repair then keeps the earliest
    // registered one and reports just the toggle it turns off.
    group.SetAllowSwitchOff(false);
    group.EnsureValidState();
    EXPECT_TRUE(first.isOn());
    EXPECT_FALSE(second.isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Second:false"}));

    // Clears the group even though switch-off is forbidden; the check below makes sure the flag is
    // false again afterwards.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_FALSE(group.allowSwitchOff()) << "switch-off was allowed only for the moment";
}

TEST_F(ToggleTest, NotifyingAToggleOutsideTheGroupIsAnArgumentError)
{
    UIToggleGroup& group = MakeGroup(false);
    UIToggle& stranger = MakeToggle("Stranger", 20);
    try
    {
        group.NotifyToggleOn(&stranger);
        // Reached only when nothing was thrown; without it the test would pass with no exception
        // at all.
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& _error)
    {
        EXPECT_STREQ(_error.what(), "Toggle Stranger is not part of ToggleGroup Group");
    }
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroupAndComesBack)
{
    UIToggleGroup& group = MakeGroup(false);
    UIToggle& first = MakeToggle("First", 20, &group);
    UIToggle& second = MakeToggle("Second", 180, &group);
    // The group's first frame turns the first toggle on, which the destruction at the end depends
    // on.
    Step(1);
    second.gameObject().SetActive(false);
    EXPECT_EQ(group.toggles(), (std::vector<UIToggle*>{&first}));
    EXPECT_EQ(second.group(), &group) << "it keeps its group";
    second.gameObject().SetActive(true);
    // A returning member joins at the end of the list. Here that matches the old order because the
    // second toggle was last before.
    EXPECT_EQ(group.toggles(), (std::vector<UIToggle*>{&first, &second}));

    // Destroying the one that is on leaves the group with one on again.
    Engine::GameObject::Destroy(&first.gameObject());
    // Checked without stepping a frame: the group picks its new active toggle during the
    // destruction.
    EXPECT_TRUE(second.isOn());
}

TEST_F(ToggleTest, WithoutNotifyChangesTheStateAndTheLookButRaisesNothing)
{
    UIToggle& toggle = MakeToggle("Toggle", 20);
    // Lets any fade left from the build and the show finish, so the next one starts from a settled
    // look.
    Step(kFadeFrames);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    Step(kFadeFrames);
    EXPECT_FLOAT_EQ(CheckMarkAlpha(toggle), 1.0f);
    EXPECT_TRUE(changes.empty());
}

struct LookCase
{
    const char* name;
    UIToggle::ToggleTransition transition;
    bool instant;
    // The alpha expected straight after SetValue, before any frame has run.
    float alphaAtOnce;
};

class ToggleLook : public ToggleTest, public ::testing::WithParamInterface<LookCase>
{
};

// Turned on with the game paused: the fade runs on real time, and `_instant` does not shorten it.
TEST_P(ToggleLook, CheckMarkAlphaFollowsTheState)
{
    const UIToggle::ToggleTransition transition = GetParam().transition;
    UIToggle& toggle =
        MakeToggle("Toggle", 20, nullptr, [&](UIToggle& _t) { _t.toggleTransition = transition; });
    // Forces a hidden start, so that 0 right after the call means the fade has not begun and 1
    // means the alpha was set directly.
    toggle.graphic->canvasRenderer().SetAlpha(0.0f);
    Engine::Time::SetTimeScale(0.0f);
    toggle.SetValue(true, GetParam().instant, true);
    EXPECT_FLOAT_EQ(CheckMarkAlpha(toggle), GetParam().alphaAtOnce);
    Step(kFadeFrames);
    EXPECT_FLOAT_EQ(CheckMarkAlpha(toggle), 1.0f);
    // The time scale is global and would stay at 0 for later tests. The EXPECT checks above do not
    // leave the test on failure, so this line is still reached.
    Engine::Time::SetTimeScale(1.0f);
}

// None jumps to 1 at once. Both Fade rows start at 0, the instant one included, and reach 1 within
// the stepped frames.
INSTANTIATE_TEST_SUITE_P(UIToggle, ToggleLook,
                         ::testing::Values(LookCase{.name = "None",
                                                    .transition = UIToggle::ToggleTransition::None,
                                                    .instant = false,
                                                    .alphaAtOnce = 1.0f},
                                           LookCase{.name = "Fade",
                                                    .transition = UIToggle::ToggleTransition::Fade,
                                                    .instant = false,
                                                    .alphaAtOnce = 0.0f},
                                           LookCase{.name = "FadeInstant",
                                                    .transition = UIToggle::ToggleTransition::Fade,
                                                    .instant = true,
                                                    .alphaAtOnce = 0.0f}),
                         TestSupport::CaseName());

class ToggleTint : public ToggleTest, public ::testing::WithParamInterface<UIToggle::ToggleTransition>
{
};

// The colour tint reaches the check mark too; its alpha stays the state's.
TEST_P(ToggleTint, LeavesTheCheckMarkOfAnOffToggleHidden)
{
    const UIToggle::ToggleTransition transition = GetParam();
    UIToggle& toggle =
        MakeToggle("Toggle", 20, nullptr, [&](UIToggle& _t) { _t.toggleTransition = transition; });
    toggle.graphic->canvasRenderer().SetAlpha(0.0f);
    FakeInput::Step(kFadeFrames);
    // The middle of the toggle: 20 + 100 across and 300 + 60 in y.
    input->MouseMove({120, 360});
    FakeInput::Step(kFadeFrames);
    // Stops the test if the hover did not register, since the alpha and tint checks after it would
    // say nothing about hovering.
    ASSERT_TRUE(toggle.isPointerInside());
    EXPECT_FLOAT_EQ(CheckMarkAlpha(toggle), 0.0f) << "hovered, still off";
    const Color tint = toggle.graphic->canvasRenderer().GetColor();
    EXPECT_LT(tint.r, 1.0f) << "the check mark is tinted like the rest";

    input->MouseButton(0, true);
    FakeInput::Step();
    input->MouseButton(0, false);
    FakeInput::Step(kFadeFrames);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(CheckMarkAlpha(toggle), 1.0f);
    // Well outside the toggle's 20 to 220 by 300 to 420 area, so the hover tint fades back while
    // the state stays on.
    input->MouseMove({500, 900});
    FakeInput::Step(kFadeFrames);
    EXPECT_FLOAT_EQ(CheckMarkAlpha(toggle), 1.0f) << "left, still on";
}

INSTANTIATE_TEST_SUITE_P(
    UIToggle, ToggleTint,
    ::testing::Values(UIToggle::ToggleTransition::None, UIToggle::ToggleTransition::Fade),
    [](const ::testing::TestParamInfo<UIToggle::ToggleTransition>& _info)
    { return std::string(_info.param == UIToggle::ToggleTransition::None ? "None" : "Fade"); });

// Switch: FbOn scales the mark up (0 → 1) and FbOff down (1 → 0), each over 0.2 s.
class ToggleSwitch : public ToggleTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ToggleSwitch, PlaysThePlayerOfTheNewStateOrSkipsItWhenInstant)
{
    const bool instant = GetParam();
    Engine::GameObject* mark = nullptr;
    UIToggle& toggle = MakeToggle("Toggle", 20, nullptr,
                                  [&](UIToggle& _t)
                                  {
                                      _t.toggleTransition = UIToggle::ToggleTransition::Switch;
                                      mark = &_t.graphic->gameObject();
                                      // Adds two players to the same object, one for each state,
                                      // with opposite scales. They are assigned within the build,
                                      // so the toggle's own initialisation finds them.
                                      for (bool on : {true, false})
                                      {
                                          auto* player = mark->AddComponent<Engine::FeedbackPlayer>();
                                          auto& scale = player->AddFeedback<Engine::LocalScaleStep>();
                                          scale.From = on ? Engine::Vector3::zero() : Engine::Vector3::one();
                                          scale.To = on ? Engine::Vector3::one() : Engine::Vector3::zero();
                                          (on ? _t.FbOn : _t.FbOff) = player;
                                      }
                                  });
    EXPECT_TRUE(toggle.FbOn->IsInitialized()) << "both players are initialised with the toggle";
    EXPECT_TRUE(toggle.FbOff->IsInitialized());
    // Halfway between the two ends, so that reaching 1 or 0 proves a player ran or was skipped to
    // its end.
    mark->transform().localScale = Engine::Vector3{0.5f, 0.5f, 0.5f};

    toggle.SetValue(true, instant, true);
    EXPECT_EQ(toggle.FbOn->IsPlaying(), !instant);
    EXPECT_FALSE(toggle.FbOff->IsPlaying());
    if (instant)
    {
        EXPECT_FLOAT_EQ(mark->transform().localScale.x, 1.0f) << "the end of the on look at once";
    }
    // 30 frames are 0.5 s, well past the 0.2 s of a player.
    Step(30);
    EXPECT_FLOAT_EQ(mark->transform().localScale.x, 1.0f);
    toggle.SetValue(false, instant, true);
    Step(30);
    EXPECT_FLOAT_EQ(mark->transform().localScale.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(UIToggle, ToggleSwitch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _info)
                         { return std::string(_info.param ? "Instant" : "Played"); });

TEST_F(ToggleTest, AnAnimatedCheckMarkThatDisagreesIsPutBack)
{
    UIToggle& toggle = MakeToggle("Toggle", 20);
    toggle.SetValue(true, true, false);
    Step(kFadeFrames);
    // Acts as an animation that wrote a hidden look while the state is on; the call below tells
    // the toggle that animated values were applied.
    toggle.graphic->canvasRenderer().SetAlpha(0.0f);
    Engine::UI::UIBehaviour::SendAnimationApplied(toggle.gameObject());
    EXPECT_TRUE(toggle.isOn());
    // The SetValue above did not notify, so this single entry comes from the put-back, which
    // reports the kept state.
    EXPECT_EQ(changes, (std::vector<std::string>{"Toggle:true"}));
    Step(kFadeFrames);
    EXPECT_FLOAT_EQ(CheckMarkAlpha(toggle), 1.0f);
}

TEST_F(ToggleTest, SubmitAndLeftClicksToggleOnlyWhenInteractable)
{
    UIToggle& toggle = MakeToggle("Toggle", 20);
    Engine::UI::BaseEventData submit(eventSystem);
    toggle.OnSubmit(submit);
    EXPECT_TRUE(toggle.isOn());
    Engine::UI::PointerEventData right(eventSystem);
    right.button = Engine::UI::eInputButton::Right;
    toggle.OnPointerClick(right);
    EXPECT_TRUE(toggle.isOn()) << "a right click does nothing";
    toggle.SetInteractable(false);
    toggle.OnSubmit(submit);
    EXPECT_TRUE(toggle.isOn());
    // The one entry belongs to the first submit; neither the right click nor the submit while not
    // interactable raised anything.
    EXPECT_EQ(changes, (std::vector<std::string>{"Toggle:true"}));
}

struct ReenableCase
{
    const char* name;
    // Both the visibility set up before the re-enable and the one expected after it.
    bool shown;
};

class ToggleReenabled : public ToggleTest, public ::testing::WithParamInterface<ReenableCase>
{
};

// Its container switched on by someone else; enabling the toggle again re-applies its visibility.
TEST_P(ToggleReenabled, ReappliesItsVisibility)
{
    // The layout element is added within the build, so the toggle's first Init can find it and
    // read its configured flag.
    UIToggle& toggle =
        MakeToggle("Toggle", 20, nullptr,
                   [](UIToggle& _t) { _t.gameObject().AddComponent<Engine::UI::LayoutElement>(); });
    if (!GetParam().shown)
        toggle.Hide(false);
    // For the hidden case this contradicts the toggle's own visibility, which the off and on below
    // must restore.
    toggle.Container->SetActive(true);
    toggle.gameObject().SetActive(false);
    toggle.gameObject().SetActive(true);
    EXPECT_EQ(toggle.Container->activeSelf(), GetParam().shown);
    EXPECT_EQ(toggle.interactable(), GetParam().shown);
    EXPECT_EQ(toggle.LayoutItem()->ignoreLayout(), !GetParam().shown);

    // Hiding makes the layout ignore the toggle. If the second Init took that temporary value for
    // the configured one, the flag would stay true after this show.
    toggle.Show(false);
    EXPECT_FALSE(toggle.LayoutItem()->ignoreLayout())
        << "the configured layout flag survives the second Init";
}

INSTANTIATE_TEST_SUITE_P(UIToggle, ToggleReenabled,
                         ::testing::Values(ReenableCase{"Hidden", false}, ReenableCase{"Shown", true}),
                         TestSupport::CaseName());

} // namespace
} // namespace UiComponentsTest
