/*
 * Tests the button and the selectable control beneath it: when a press counts, which tint or
 * sprite a state shows, how canvas groups switch a control off, and how selection, the registry of
 * controls and directional navigation behave. Most tests build shown buttons through one helper,
 * which records clicks by object name, then drive them with direct calls or with fake mouse input
 * that takes effect when a frame is stepped. Tints fade over several frames, so colour checks
 * usually wait for the fade first. The registry, time scale and focus are shared beyond a single
 * test, so tests check them on entry or set them back.
 */
#include "UiComponentsTestSupport.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Element/UISelectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace UiComponentsTest
{
namespace
{

using TestSupport::PrintTo;

using Engine::UI::Color;
using QF::UI::Core::Components::Button::UIButton;
using QF::UI::Core::Components::Element::UIColorBlock;
using QF::UI::Core::Components::Element::UINavigation;
using QF::UI::Core::Components::Element::UISelectable;
using QF::UI::Core::Components::Element::UISpriteState;

constexpr int kFadeFrames = 8; // 0.1 s at 60 frames a second, and one more for the fade to start

// 245/255, 200/255 and 128/255.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kHighlighted{0.9607843f, 0.9607843f, 0.9607843f, 1};
constexpr Color kPressed{0.78431374f, 0.78431374f, 0.78431374f, 1};
constexpr Color kDisabled{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};

::testing::AssertionResult SameColor(const Color& _actual, const Color& _expected)
{
    // Far below one step of an 8-bit channel (1/255, about 0.0039), so neighbouring colours still
    // count as different while the rounding left by a fade does not.
    constexpr float kTolerance = 1e-4f;
    if (std::abs(_actual.r - _expected.r) < kTolerance && std::abs(_actual.g - _expected.g) < kTolerance &&
        std::abs(_actual.b - _expected.b) < kTolerance && std::abs(_actual.a - _expected.a) < kTolerance)
        return ::testing::AssertionSuccess();
    // Returning a result instead of a bool makes a failed EXPECT_TRUE print the four channels that
    // were found.
    return ::testing::AssertionFailure()
           << fmt::format("({0}, {1}, {2}, {3})", _actual.r, _actual.g, _actual.b, _actual.a);
}

// Reads the colour held by the canvas renderer, which is where the state tint shows up, rather
// than the graphic's own colour.
Color Tint(const Engine::UI::Graphic& _graphic)
{
    return _graphic.canvasRenderer().GetColor();
}

class SelectableTest : public UiComponentsFixture
{
protected:
    // A shown button at (x, y) on the screen, 200×120, with an image; `_configure` runs before its hooks.
    UIButton& MakeShownButton(const std::string& _name, float _x = 100, float _y = 100,
                              const std::function<void(UIButton&)>& _configure = {},
                              Engine::GameObject* _parent = nullptr)
    {
        // Without a parent the button goes straight onto the canvas; the canvas group test passes
        // one to nest it.
        UIButton& button = MakeElement<UIButton>(_parent != nullptr ? _parent : canvas, _name, _configure);
        button.GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({_x, _y});
        // Shown without animation, so a test begins with a button that is already fully shown and
        // accepts presses.
        button.Show(false);
        // The listener stores the object's name, so a test with several buttons can tell which one
        // was clicked and how often.
        m_Connections +=
            button.OnClickedEvent.Connect([this, &button] { clicks.push_back(button.gameObject().name); });
        return button;
    }

    // Takes the centre of the local rect and transforms it, so the point is right whatever pivot
    // the button has.
    static Engine::Vector2 CentreOf(const UIButton& _button)
    {
        const auto* rect = _button.GetComponent<Engine::UI::RectTransform>();
        const Engine::Vector3 centre = rect->TransformPoint(rect->rect().center());
        return {centre.x, centre.y};
    }

    std::vector<std::string> clicks;
    // Declared after the click list, so it is destroyed before it, while the vector that the
    // listeners write to still exists.
    Engine::Connections m_Connections;
};

// When a press counts: from the start of a show (the container switched on) to the start of a hide.
struct PressCase
{
    const char* name;
    // Brings a shown button into the state under test. The lambdas in the table capture nothing,
    // which lets them convert to this plain function pointer.
    void (*arrange)(UIButton&);
    bool accepted;
};

const PressCase kPresses[] = {
    {"Shown", [](UIButton&) {}, true},
    {"HideStarted", [](UIButton& _b) { _b.Hide(true); }, false},
    {"HideAnimationHalfway",
     [](UIButton& _b)
     {
         _b.Hide(true);
         // Six frames are 0.1 s at 60 frames a second. The press comes while the button is still
         // on its way out and must already be refused.
         StepFrames(6);
     },
     false},
    {"Hidden",
     [](UIButton& _b)
     {
         _b.Hide(true);
         // Thirty frames, 0.5 s, five times the wait of the halfway case, so the hide has ended
         // before the press.
         StepFrames(30);
     },
     false},
    {"ShowStartedAfterAHide",
     [](UIButton& _b)
     {
         // Hidden at once first, so that the animated show starts from a hidden button. No frame
         // follows, so the press must count from the very start of the show.
         _b.Hide(false);
         _b.Show(true);
     },
     true},
    {"HiddenThenContainerSwitchedOn",
     [](UIButton& _b)
     {
         _b.Hide(false);
         _b.EnableContainer();
     },
     false}, // interactable again, but not shown
    {"NotInteractable", [](UIButton& _b) { _b.SetInteractable(false); }, false},
    {"ObjectInactive", [](UIButton& _b) { _b.gameObject().SetActive(false); }, false},
};

class ButtonPress : public SelectableTest, public ::testing::WithParamInterface<PressCase>
{
};

TEST_P(ButtonPress, CountsOnlyWhileShownAndInteractable)
{
    // The toggle player gives Hide(true) and Show(true) an animation to run; without one, the
    // cases that press during a hide or show would have nothing to interrupt.
    UIButton& button = MakeShownButton("Button", 100, 100,
                                       [](UIButton& _b) { _b.FbToggle = &AddShowPlayer(_b.gameObject()); });
    GetParam().arrange(button);
    // Called directly, not through the pointer, so a refusal comes from the button itself and not
    // from the mouse failing to hit it.
    button.Press();
    EXPECT_EQ(clicks.size(), GetParam().accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(UIButton, ButtonPress, ::testing::ValuesIn(kPresses), TestSupport::CaseName());

TEST_F(SelectableTest, PressPlaysTheClickPlayerBeforeTheListeners)
{
    std::vector<std::string> order;
    UIButton& button = MakeShownButton(
        "Button", 100, 100, [](UIButton& _b) { _b.FbClick = &AddShowPlayer(_b.gameObject(), 0.08f); });
    Engine::Connection played = button.FbClick->Events.OnPlay.Connect([&] { order.push_back("FbClick"); });
    Engine::Connection clicked = button.OnClickedEvent.Connect([&] { order.push_back("OnClickedEvent"); });
    button.Press();
    // Comparing the whole list checks the order and also that each of the two events was raised
    // exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"FbClick", "OnClickedEvent"}));
    EXPECT_TRUE(button.FbClick->IsPlaying());
    EXPECT_TRUE(button.FbClick->IsInitialized()) << "initialised with the control";
}

struct PointerButtonCase
{
    const char* name;
    // Index of the mouse button as the fake input takes it: 0 is left, 1 right and 2 middle.
    int mouseButton;
    bool pressed;
};

class ButtonPointer : public SelectableTest, public ::testing::WithParamInterface<PointerButtonCase>
{
};

TEST_P(ButtonPointer, OnlyTheLeftButtonPresses)
{
    UIButton& button = MakeShownButton("Button");
    FakeInput::Step();
    input->MouseMove(CentreOf(button));
    // Held down over a stepped frame, so the pressed state can be observed before the release. The
    // click itself is counted after the release.
    input->MouseButton(GetParam().mouseButton, true);
    FakeInput::Step();
    EXPECT_EQ(button.isPointerDown(), GetParam().pressed);
    // Both sides are bools, so one line demands the pressed state for the left button and its
    // absence for the other two.
    EXPECT_EQ(button.currentSelectionState() == UISelectable::SelectionState::Pressed, GetParam().pressed);
    input->MouseButton(GetParam().mouseButton, false);
    FakeInput::Step();
    EXPECT_EQ(clicks.size(), GetParam().pressed ? 1u : 0u);
    EXPECT_FALSE(button.isPointerDown());
}

INSTANTIATE_TEST_SUITE_P(UIButton, ButtonPointer,
                         ::testing::Values(PointerButtonCase{"Left", 0, true},
                                           PointerButtonCase{"Right", 1, false},
                                           PointerButtonCase{"Middle", 2, false}),
                         TestSupport::CaseName());

TEST_F(SelectableTest, PressedTintReachesEveryGraphicBelowTheControlInactiveOnesToo)
{
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Image* badge = nullptr;
    UIButton& button = MakeShownButton(
        "Button", 100, 100,
        [&](UIButton& _b)
        {
            // The icon hangs on the button's own object and the badge inside its container, so the
            // tint has to reach both places.
            icon = MakeImage("Icon", &_b.gameObject(), 10, 10, 50, 50).GetComponent<Engine::UI::Image>();
            Engine::GameObject& off = MakeImage("Badge", _b.Container.Get(), 0, 0, 30, 30);
            badge = off.GetComponent<Engine::UI::Image>();
            // Switched off while the button is still being configured, so the badge is inactive
            // throughout the press.
            off.SetActive(false);
        });
    FakeInput::Step();
    input->MouseMove(CentreOf(button));
    input->MouseButton(0, true);
    FakeInput::Step();
    EXPECT_TRUE(SameColor(Tint(*badge), kPressed)) << "an inactive graphic takes the tint at once";
    // The active graphics fade to the pressed tint, so they are checked after the wait, unlike the
    // badge, which was checked one frame after the press.
    Step(kFadeFrames);
    EXPECT_TRUE(SameColor(Tint(*button.targetGraphic()), kPressed));
    EXPECT_TRUE(SameColor(Tint(*icon), kPressed));
    // The button's state does not change here, so the tint seen next is the one the badge took
    // while it was inactive.
    badge->gameObject().SetActive(true);
    EXPECT_TRUE(SameColor(Tint(*badge), kPressed));

    input->MouseButton(0, false);
    FakeInput::Step(kFadeFrames);
    EXPECT_TRUE(SameColor(Tint(*icon), kHighlighted)) << "released, selected by the press";
}

// One transition mode and what the image must show while pressed. ColorTint is the one case with a
// tint other than white, and SpriteSwap the one that names a sprite.
struct TransitionCase
{
    const char* name;
    UISelectable::Transition transition;
    Color tint;
    std::string overrideSprite;
};

class SelectableTransition : public SelectableTest, public ::testing::WithParamInterface<TransitionCase>
{
};

TEST_P(SelectableTransition, ShowsThePressedState)
{
    UIButton& button = MakeShownButton("Button", 100, 100,
                                       [](UIButton& _b)
                                       {
                                           // Each case gets the same pressed sprite, so when it
                                           // does not appear the transition mode is the reason,
                                           // not a missing sprite.
                                           UISpriteState sprites;
                                           sprites.m_PressedSprite = "ui/button_pressed";
                                           _b.SetSpriteState(sprites);
                                       });
    button.SetTransition(GetParam().transition);
    FakeInput::Step();
    input->MouseMove(CentreOf(button));
    input->MouseButton(0, true);
    FakeInput::Step(kFadeFrames);
    EXPECT_TRUE(SameColor(Tint(*button.targetGraphic()), GetParam().tint));
    EXPECT_EQ(button.image()->overrideSprite(), GetParam().overrideSprite);
}

INSTANTIATE_TEST_SUITE_P(UISelectable, SelectableTransition,
                         ::testing::Values(TransitionCase{.name = "ColorTint",
                                                          .transition = UISelectable::Transition::ColorTint,
                                                          .tint = kPressed,
                                                          .overrideSprite = ""},
                                           TransitionCase{.name = "SpriteSwap",
                                                          .transition = UISelectable::Transition::SpriteSwap,
                                                          .tint = kWhite,
                                                          .overrideSprite = "ui/button_pressed"},
                                           TransitionCase{.name = "Animation",
                                                          .transition = UISelectable::Transition::Animation,
                                                          .tint = kWhite,
                                                          .overrideSprite = ""},
                                           TransitionCase{.name = "None",
                                                          .transition = UISelectable::Transition::None,
                                                          .tint = kWhite,
                                                          .overrideSprite = ""}),
                         TestSupport::CaseName());

TEST_F(SelectableTest, ColourMultiplierScalesEveryChannel)
{
    UIColorBlock colors = UIColorBlock::defaultColorBlock;
    colors.m_ColorMultiplier = 0.5f;
    // With no fade the new tint is in place as soon as the colours are set, so the check needs no
    // stepped frame. White times 0.5 gives 0.5 in each channel, alpha included.
    colors.m_FadeDuration = 0.0f;
    UIButton& button = MakeShownButton("Button");
    button.SetColors(colors);
    EXPECT_TRUE(SameColor(Tint(*button.targetGraphic()), Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

// Outer (group A) > Middle (group B) > the button. Groups are changed after the button exists.
struct GroupCase
{
    const char* name;
    void (*arrange)(Engine::UI::CanvasGroup& _outer, Engine::UI::CanvasGroup& _middle);
    // Expected result for the button, which must show in three ways: IsInteractable, the tint, and
    // whether a press counts.
    bool interactable;
};

// The rule behind the table: going up from the button, an enabled group that is not interactable
// blocks it, a disabled group has no say, and a group that ignores its parents ends the search
// after its own flag has counted.
const GroupCase kGroups[] = {
    {"AllInteractable", [](Engine::UI::CanvasGroup&, Engine::UI::CanvasGroup&) {}, true},
    {"OuterNotInteractable",
     [](Engine::UI::CanvasGroup& _o, Engine::UI::CanvasGroup&) { _o.SetInteractable(false); }, false},
    {"MiddleNotInteractable",
     [](Engine::UI::CanvasGroup&, Engine::UI::CanvasGroup& _m) { _m.SetInteractable(false); }, false},
    {"OuterNotInteractableButDisabled",
     [](Engine::UI::CanvasGroup& _o, Engine::UI::CanvasGroup&)
     {
         _o.SetInteractable(false);
         // A disabled group is passed over, so its interactable flag no longer blocks the button.
         _o.SetEnabled(false);
     },
     true},
    {"MiddleIgnoresTheOuter",
     [](Engine::UI::CanvasGroup& _o, Engine::UI::CanvasGroup& _m)
     {
         // This alone would block the button, as the second case shows; the next line cuts the
         // outer group off.
         _o.SetInteractable(false);
         _m.SetIgnoreParentGroups(true);
     },
     true},
    {"MiddleIgnoresTheOuterButIsNotInteractable",
     [](Engine::UI::CanvasGroup& _o, Engine::UI::CanvasGroup& _m)
     {
         _m.SetIgnoreParentGroups(true);
         // Ignoring the parents does not exempt a group from its own flag, so the button is
         // blocked although the outer group allows it.
         _m.SetInteractable(false);
         (void)_o;
     },
     false},
};

class SelectableCanvasGroups : public SelectableTest, public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(SelectableCanvasGroups, DecideWhetherTheControlIsInteractable)
{
    Engine::GameObject& outer = MakeRect("Outer", canvas, 0, 0, 540, 960).gameObject();
    Engine::GameObject& middle = MakeRect("Middle", &outer, 0, 0, 540, 960).gameObject();
    auto& outerGroup = *outer.AddComponent<Engine::UI::CanvasGroup>();
    auto& middleGroup = *middle.AddComponent<Engine::UI::CanvasGroup>();
    UIButton& button = MakeShownButton("Button", 100, 100, {}, &middle);
    // Lets the tint from the button's creation settle, so that what is seen after the change comes
    // from the groups.
    Step(kFadeFrames);

    GetParam().arrange(outerGroup, middleGroup);
    // The button has to notice the group change without being told, and its tint then fades to the
    // disabled colour.
    Step(kFadeFrames);
    EXPECT_EQ(button.IsInteractable(), GetParam().interactable);
    EXPECT_TRUE(SameColor(Tint(*button.targetGraphic()), GetParam().interactable ? kWhite : kDisabled));
    button.Press();
    EXPECT_EQ(clicks.size(), GetParam().interactable ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(UISelectable, SelectableCanvasGroups, ::testing::ValuesIn(kGroups),
                         TestSupport::CaseName());

TEST_F(SelectableTest, RegistryRemovesByMovingTheLastControlIntoTheGap)
{
    // The registry is static and outlives a test. A control left over from elsewhere would shift
    // each index checked below, so the test stops here if there is one.
    ASSERT_EQ(UISelectable::allSelectableCount(), 0);
    UIButton& first = MakeShownButton("First");
    UIButton& second = MakeShownButton("Second");
    UIButton& third = MakeShownButton("Third");
    EXPECT_EQ(UISelectable::allSelectablesArray(), (std::vector<UISelectable*>{&first, &second, &third}));

    // Removal from the front of [first, second, third]: the last entry, third, moves into slot 0
    // and second stays at 1, giving [third, second]. The removed control's index becomes -1. Code
    // that walks the registry therefore cannot rely on creation order.
    first.gameObject().SetActive(false);
    EXPECT_EQ(UISelectable::allSelectableCount(), 2);
    EXPECT_EQ(third.currentIndex(), 0);
    EXPECT_EQ(second.currentIndex(), 1);
    EXPECT_EQ(first.currentIndex(), -1);
    EXPECT_EQ(UISelectable::allSelectables(), (std::vector<UISelectable*>{&third, &second}));

    // The caller's buffer limits the copy: with 2 controls registered and room for 1, one is
    // written and 1 is returned.
    std::array<UISelectable*, 1> one{};
    EXPECT_EQ(UISelectable::AllSelectablesNoAlloc(one), 1);
    EXPECT_EQ(one[0], &third);
    // With room to spare, the return value is the number of controls written, 2, and not the size
    // of the buffer.
    std::array<UISelectable*, 4> four{};
    EXPECT_EQ(UISelectable::AllSelectablesNoAlloc(four), 2);

    // Destroying a control takes it out just as deactivating does. Third was in slot 0, so second
    // moves from 1 to 0.
    Engine::GameObject::Destroy(&third.gameObject());
    EXPECT_EQ(UISelectable::allSelectablesArray(), (std::vector<UISelectable*>{&second}));
    EXPECT_EQ(second.currentIndex(), 0);
}

TEST_F(SelectableTest, RegistryDoublesWhenFull)
{
    ASSERT_EQ(UISelectable::allSelectableCount(), 0);
    // Read instead of assumed, because the store is shared and may be larger than its starting
    // size by now.
    const int capacity = UISelectable::allSelectablesCapacity();
    EXPECT_GE(capacity, 10) << "room for 10 at the start";
    std::vector<UIButton*> buttons;
    for (int i = 0; i < capacity; ++i)
        buttons.push_back(&MakeShownButton(fmt::format("Button{0}", i)));
    // Filling the last free slot must not grow the store yet; growth waits for the next control.
    EXPECT_EQ(UISelectable::allSelectablesCapacity(), capacity);

    // With a capacity of 10, this is the 11th control: the capacity becomes 20, the count 11, and
    // the new control gets index 10.
    UIButton& extra = MakeShownButton("Extra");
    EXPECT_EQ(UISelectable::allSelectablesCapacity(), 2 * capacity);
    EXPECT_EQ(UISelectable::allSelectableCount(), capacity + 1);
    EXPECT_EQ(extra.currentIndex(), capacity);
    EXPECT_EQ(UISelectable::allSelectablesArray().front(), buttons.front())
        << "the controls move over in order";
}

TEST_F(SelectableTest, SelectNeedsAShownControl)
{
    UIButton& shown = MakeShownButton("Shown");
    // Made without Show, so it stays in its initial hidden state and cannot take the selection.
    UIButton& hidden = MakeElement<UIButton>(canvas, "Hidden");
    hidden.Select();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    shown.Select();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), &shown.gameObject());
    EXPECT_TRUE(shown.hasSelection());
    // Tried again with another control selected: a refused Select must neither take the selection
    // nor clear it.
    hidden.Select();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), &shown.gameObject()) << "the selection is kept";
}

TEST_F(SelectableTest, TurningInteractableOffClearsTheSelection)
{
    UIButton& button = MakeShownButton("Button");
    button.Select();
    ASSERT_EQ(eventSystem->currentSelectedGameObject(), &button.gameObject());
    button.SetInteractable(false);
    // Two records have to agree: the event system's selected object and the control's own flag.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(button.hasSelection());
}

TEST_F(SelectableTest, AHideClearsTheSelectionAtItsStart)
{
    UIButton& button = MakeShownButton("Button", 100, 100,
                                       [](UIButton& _b) { _b.FbToggle = &AddShowPlayer(_b.gameObject()); });
    button.Select();
    // An animated hide, checked before any frame is stepped, so the selection must go when the
    // hide begins and not when its player ends.
    button.Hide(true);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

TEST_F(SelectableTest, LosingFocusWhilePressedClearsThePress)
{
    UIButton& button = MakeShownButton("Button");
    FakeInput::Step();
    input->MouseMove(CentreOf(button));
    input->MouseButton(0, true);
    FakeInput::Step(kFadeFrames);
    // Makes sure that the press arrived; otherwise the checks after the loss of focus would pass
    // without proving anything.
    ASSERT_TRUE(button.IsPressed());
    Engine::FrameLoop::SendFocus(false);
    EXPECT_FALSE(button.isPointerDown());
    EXPECT_FALSE(button.hasSelection());
    // No frame is stepped after the focus is lost, so the tint must snap back to white instead of
    // fading.
    EXPECT_TRUE(SameColor(Tint(*button.targetGraphic()), kWhite));
    // Focus was sent to the whole frame loop, so it is given back for whatever runs next.
    Engine::FrameLoop::SendFocus(true);
}

TEST_F(SelectableTest, SubmitFlashesThePressedStateForTheFadeOfRealTime)
{
    UIButton& button = MakeShownButton("Button");
    Step(kFadeFrames);
    // With the time scale at 0, scaled time stands still, so a flash that still moves and ends
    // must be running on real time.
    Engine::Time::SetTimeScale(0.0f);
    Engine::UI::BaseEventData data(eventSystem);
    button.OnSubmit(data);
    EXPECT_EQ(clicks.size(), 1u);
    // Three frames are about half of the 0.1 s fade, so red must lie strictly between white, 1,
    // and the pressed tint, about 0.784.
    Step(3);
    const Color flashing = Tint(*button.targetGraphic());
    EXPECT_LT(flashing.r, 1.0f) << "fading toward the pressed tint";
    EXPECT_GT(flashing.r, kPressed.r);
    // Twenty-four frames, 0.4 s, are enough for the flash and for the fade back to white.
    Step(3 * kFadeFrames);
    EXPECT_TRUE(SameColor(Tint(*button.targetGraphic()), kWhite)) << "back to normal with the game paused";
    // The scale is global, so it is set back to normal before the test ends.
    Engine::Time::SetTimeScale(1.0f);
}

// Three controls in a row, 150 px apart, each 100×100.
class SelectableNavigation : public SelectableTest
{
protected:
    void SetUp() override
    {
        SelectableTest::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            // Left to right the buttons sit at x 50, 200 and 350, so the index in the row is also
            // the order on the screen.
            UIButton& b =
                MakeShownButton(fmt::format("Button{0}", i), 50.0f + 150.0f * static_cast<float>(i), 400);
            // The helper's 200 px width would make neighbours 150 px apart overlap; at 100 px
            // there is a gap of 50 between them.
            b.GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({100, 100});
            row.push_back(&b);
        }
    }

    // Replaces the whole navigation setting of each button in the row, so explicit targets set
    // earlier are dropped as well.
    void SetMode(UINavigation::Mode _mode, bool _wrap)
    {
        UINavigation navigation;
        navigation.m_Mode = _mode;
        navigation.m_WrapAround = _wrap;
        for (UIButton* b : row)
            b->SetNavigation(navigation);
    }

    std::vector<UIButton*> row;
};

TEST_F(SelectableNavigation, FindsTheNearestAhead)
{
    EXPECT_EQ(row[0]->FindSelectableOnRight(), row[1]);
    EXPECT_EQ(row[2]->FindSelectableOnLeft(), row[1]);
    EXPECT_EQ(row[2]->FindSelectableOnRight(), nullptr);
    // With the middle button out, the search from the first goes on past it and finds the third.
    row[1]->SetInteractable(false);
    EXPECT_EQ(row[0]->FindSelectableOnRight(), row[2]) << "a non-interactable control is passed over";
}

TEST_F(SelectableNavigation, WrapAroundPicksTheFurthestControlBehind)
{
    SetMode(UINavigation::Mode::Horizontal, true);
    // Nothing lies to the right of the last button, so the search turns to those behind it and
    // takes the furthest: the first, 300 px away, not the middle one at 150.
    EXPECT_EQ(row[2]->FindSelectableOnRight(), row[0]);
    EXPECT_EQ(row[0]->FindSelectableOnLeft(), row[2]);
    EXPECT_EQ(row[0]->FindSelectableOnRight(), row[1]) << "the nearest ahead when there is one";
    EXPECT_EQ(row[0]->FindSelectableOnUp(), nullptr) << "a horizontal mode has no vertical neighbour";

    // The wrap flag stays set and the mode alone changes, so the missing result on the right comes
    // from the mode.
    SetMode(UINavigation::Mode::Automatic, true);
    EXPECT_EQ(row[2]->FindSelectableOnRight(), nullptr) << "wrap-around only in Horizontal or Vertical mode";
}

TEST_F(SelectableNavigation, ExplicitModeTakesItsTargets)
{
    UINavigation navigation;
    navigation.m_Mode = UINavigation::Mode::Explicit;
    // By position the nearest control on the right would be the middle one; choosing the third
    // shows that the explicit target wins over the search.
    navigation.m_SelectOnRight = row[2];
    row[0]->SetNavigation(navigation);
    EXPECT_EQ(row[0]->FindSelectableOnRight(), row[2]);
    EXPECT_EQ(row[0]->FindSelectableOnLeft(), nullptr);
}

} // namespace
} // namespace UiComponentsTest
