/*
 * Drives arrow keys, submit, cancel and touch presses through simulated frames and checks which
 * control ends up selected and what the controls logged on the way. The fixture lays out five
 * logging controls; a test selects one by name, feeds input, then reads back the selected name and
 * the log. The log is one list that the controls share, and Select empties it, so Select has to
 * come before the input whose events are checked. Key sequences with a plain outcome are rows of a
 * table, while repeat timing, navigation modes and selection state have tests of their own.
 */
#include "support/CaseName.h"
#include "support/EventsTestSupport.h"

#include "engine/ui/Selectable.h"

#include <gmock/gmock.h>

#include <map>
#include <ostream>
#include <tuple>

namespace EventsTest
{
namespace
{

using Engine::GameObject;
using Engine::UI::InputModule;
using Engine::UI::Selectable;

// A control that logs selection, submit and cancel.
class TestControl : public Selectable, public Engine::UI::ISubmitHandler, public Engine::UI::ICancelHandler
{
public:
    void OnSelect(Engine::UI::BaseEventData& _e) override
    {
        // The base handler is called as well, because overriding it alone would cut Selectable off
        // from the event that its selection state depends on.
        Selectable::OnSelect(_e);
        Record(*this, "Select");
    }
    void OnDeselect(Engine::UI::BaseEventData& _e) override
    {
        Selectable::OnDeselect(_e);
        Record(*this, "Deselect");
    }
    void OnSubmit(Engine::UI::BaseEventData& /*_e*/) override { Record(*this, "Submit"); }
    void OnCancel(Engine::UI::BaseEventData& /*_e*/) override { Record(*this, "Cancel"); }
};

//            [up]
//   [left] [middle] [right]
//           [down]
class EventsKeyboardTest : public EventsFixture
{
protected:
    // Positions are in screen pixels with y growing upwards, so "up" at y 550 lies above the row
    // at y 400. Each control is 100 by 50, which makes "right" cover 350..450 by 400..450.
    void SetUp() override
    {
        EventsFixture::SetUp();
        // Naming std::tuple once is enough: the loop takes its element type from the first entry,
        // where the name has become a const char*, so names of different lengths fit.
        for (auto [name, x, y] : {std::tuple{"left", 50.0f, 400.0f},
                                  {"middle", 200.0f, 400.0f},
                                  {"right", 350.0f, 400.0f},
                                  {"up", 200.0f, 550.0f},
                                  {"down", 200.0f, 250.0f}})
            controls[name] = MakeImage(name, canvas, x, y, 100, 50).AddComponent<TestControl>();
        // One frame passes before the test body so that the new images are laid out and can be hit
        // by a touch.
        FakeInput::Step();
    }

    // An empty name clears the selection; an unknown one makes at() throw. The log is emptied
    // afterwards, so the Select and Deselect events of this setup step stay out of the expected
    // lists.
    void Select(const std::string& _name)
    {
        eventSystem->SetSelectedGameObject(_name.empty() ? nullptr : &controls.at(_name)->gameObject());
        Log().clear();
    }

    // No selection reads as an empty string, which lets a table row state it as "".
    std::string Selected() const
    {
        GameObject* selected = eventSystem->currentSelectedGameObject();
        return selected != nullptr ? selected->name : "";
    }

    // Press and release get a frame each. Without the release frame, two Down keys in a row would
    // look like one held key instead of two moves.
    void Tap(int _key)
    {
        input->Key(_key, true);
        FakeInput::Step();
        input->Key(_key, false);
        FakeInput::Step();
    }

    std::map<std::string, TestControl*> controls;
};

// The rows name their fields, so the order of the members here must match the order used in the
// table. An empty start means that nothing is selected, and a row without an expected list demands
// an empty log.
struct KeyCase
{
    const char* name;
    std::string start;
    std::vector<int> keys; // tapped in order
    std::string selected;
    std::vector<std::string> expected{};
};

using TestSupport::PrintTo;

// A move logs the Deselect of the old control before the Select of the new one. In
// UpAndDownFollowTheLayout the selection goes middle, up, middle, down, which makes three such
// pairs.
const KeyCase kKeyCases[] = {
    {.name = "RightMovesToTheNeighbour",
     .start = "middle",
     .keys = {InputModule::kKeyRight},
     .selected = "right",
     .expected = {"middle:Deselect", "right:Select"}},
    {.name = "UpAndDownFollowTheLayout",
     .start = "middle",
     .keys = {InputModule::kKeyUp, InputModule::kKeyDown, InputModule::kKeyDown},
     .selected = "down",
     .expected = {"middle:Deselect", "up:Select", "up:Deselect", "middle:Select", "middle:Deselect",
                  "down:Select"}},
    {.name = "NothingFurtherKeepsTheSelection",
     .start = "left",
     .keys = {InputModule::kKeyLeft},
     .selected = "left"},
    {.name = "ReturnSubmits",
     .start = "right",
     .keys = {InputModule::kKeyReturn},
     .selected = "right",
     .expected = {"right:Submit"}},
    {.name = "KeypadEnterSubmits",
     .start = "right",
     .keys = {InputModule::kKeyKeypadEnter},
     .selected = "right",
     .expected = {"right:Submit"}},
    {.name = "SpaceSubmits",
     .start = "right",
     .keys = {InputModule::kKeySpace},
     .selected = "right",
     .expected = {"right:Submit"}},
    {.name = "EscapeCancels",
     .start = "right",
     .keys = {InputModule::kKeyEscape},
     .selected = "right",
     .expected = {"right:Cancel"}},
    {.name = "MoveThenSubmitReachesTheNewSelection",
     .start = "middle",
     .keys = {InputModule::kKeyLeft, InputModule::kKeyReturn},
     .selected = "left",
     .expected = {"middle:Deselect", "left:Select", "left:Submit"}},
    {.name = "WithoutSelectionKeysDoNothing",
     .start = "",
     .keys = {InputModule::kKeyRight, InputModule::kKeyReturn},
     .selected = ""},
};

// TEST_P needs the parameter interface, and keeping it in a subclass leaves the plain fixture free
// for TEST_F.
class EventsKeySequenceTest : public EventsKeyboardTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(EventsKeySequenceTest, SendsMoveSubmitAndCancelToTheSelection)
{
    Select(GetParam().start);
    for (int key : GetParam().keys)
        Tap(key);
    EXPECT_EQ(Selected(), GetParam().selected);
    EXPECT_THAT(Log(), ::testing::ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Events, EventsKeySequenceTest, ::testing::ValuesIn(kKeyCases),
                         TestSupport::CaseName());

// A step is a sixtieth of a second. The press moves at once to "middle"; 25 frames later the delay
// is still running, at 35 frames one repeat has reached "left", and 7 more frames exceed the tenth
// of a second between repeats, giving "far".
TEST_F(EventsKeyboardTest, HeldArrowRepeatsAfterTheDelay)
{
    // "far" spans x 10..40, left of "left" at 50, so the second repeat has somewhere to go.
    GameObject& far = MakeImage("far", canvas, 10, 400, 30, 50);
    far.AddComponent<TestControl>();
    FakeInput::Step();
    Select("right");
    input->Key(InputModule::kKeyLeft, true);
    FakeInput::Step();
    EXPECT_EQ(Selected(), "middle");
    FakeInput::Step(25); // under half a second
    EXPECT_EQ(Selected(), "middle");
    FakeInput::Step(10);
    EXPECT_EQ(Selected(), "left");
    FakeInput::Step(7); // then ten moves a second
    EXPECT_EQ(Selected(), "far");
}

TEST_F(EventsKeyboardTest, NavigationSkipsControlsThatCannotBeSelected)
{
    controls["middle"]->SetInteractable(false);
    Select("left");
    Tap(InputModule::kKeyRight);
    EXPECT_EQ(Selected(), "right");

    // Mode None also takes "right" out as a target for others. "up" and "down" are switched off
    // too, since both lie diagonally to the right of "left" and could be picked instead; "middle"
    // is still off from above.
    Engine::UI::Navigation none;
    none.mode = Engine::UI::eNavigationMode::None;
    controls["right"]->SetNavigation(none);
    controls["up"]->SetInteractable(false);
    controls["down"]->SetInteractable(false);
    Select("left");
    Tap(InputModule::kKeyRight);
    EXPECT_EQ(Selected(), "left");
}

TEST_F(EventsKeyboardTest, ExplicitNavigationAndWrapAround)
{
    Engine::UI::Navigation explicitLinks;
    explicitLinks.mode = Engine::UI::eNavigationMode::Explicit;
    // The link goes to "down" although "middle" is the direct neighbour, so the result can't come
    // from the layout.
    explicitLinks.selectOnRight = controls["down"];
    controls["left"]->SetNavigation(explicitLinks);
    Select("left");
    Tap(InputModule::kKeyRight);
    EXPECT_EQ(Selected(), "down");

    Engine::UI::Navigation wrapping;
    wrapping.mode = Engine::UI::eNavigationMode::Horizontal;
    wrapping.wrapAround = true;
    // Nothing lies further right, so the move wraps to the other end of the row, passing over
    // "middle".
    controls["right"]->SetNavigation(wrapping);
    Select("right");
    Tap(InputModule::kKeyRight);
    EXPECT_EQ(Selected(), "left"); // the furthest one behind
}

TEST_F(EventsKeyboardTest, PressSelectsAndPressingElsewhereClearsTheSelection)
{
    input->Touch(0, {400, 425}, Engine::eTouchPhase::Began);
    FakeInput::Step();
    EXPECT_EQ(Selected(), "right");
    EXPECT_EQ(controls["right"]->currentSelectionState(), Engine::UI::eSelectionState::Pressed);
    // The selection outlives the release, so the state falls back from Pressed to Selected and not
    // to Normal.
    input->Touch(0, {400, 425}, Engine::eTouchPhase::Ended);
    FakeInput::Step();
    EXPECT_EQ(controls["right"]->currentSelectionState(), Engine::UI::eSelectionState::Selected);

    // This point is clear of all five controls; a press that hits nothing selectable clears the
    // selection.
    input->Touch(0, {500, 900}, Engine::eTouchPhase::Began);
    FakeInput::Step();
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(controls["right"]->currentSelectionState(), Engine::UI::eSelectionState::Normal);
}

TEST_F(EventsKeyboardTest, TurningInteractableOffClearsTheSelection)
{
    Select("middle");
    // No frame is stepped after this call, so the deselection has to happen inside SetInteractable
    // itself.
    controls["middle"]->SetInteractable(false);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(controls["middle"]->currentSelectionState(), Engine::UI::eSelectionState::Disabled);
    EXPECT_THAT(Log(), ::testing::ElementsAre("middle:Deselect"));
}

// Selecting from inside a select handler is refused: the guard keeps one change at a time.
class ReselectOnSelect : public Selectable
{
public:
    GameObject* other = nullptr;
    void OnSelect(Engine::UI::BaseEventData& _e) override
    {
        Selectable::OnSelect(_e);
        _e.eventSystem()->SetSelectedGameObject(other);
    }
};

TEST_F(EventsKeyboardTest, SelectionChangeInsideAChangeIsRefused)
{
    GameObject& greedy = MakeImage("greedy", canvas, 400, 800, 50, 50);
    greedy.AddComponent<ReselectOnSelect>()->other = &controls["left"]->gameObject();
    // The echo to stderr is off just for the refused call, to keep an expected message out of the
    // test output. It is a global setting, so it must be turned on again for later tests.
    Engine::Debug::SetEchoToStderr(false);
    eventSystem->SetSelectedGameObject(&greedy);
    Engine::Debug::SetEchoToStderr(true);
    EXPECT_EQ(Selected(), "greedy");
    // The refused inner change must not leave the guard set, or later selections would be refused
    // too.
    EXPECT_FALSE(eventSystem->alreadySelecting());
}

} // namespace
} // namespace EventsTest
