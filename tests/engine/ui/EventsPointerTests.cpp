/*
 * Plays scripted mouse and touch actions, one per frame, against a button and a scroll view and
 * compares the pointer events they log with an exact list. Recorder components on the objects
 * write into a shared log, a script goes through Play, and the test then reads the log. Table rows
 * cover hover, click, drag and cancel, and a second table covers the drag threshold at different
 * densities. The remaining tests cover touch simulation, hover queries, click counting and a
 * handler that destroys the event system while it is at work. Play doesn't clear the log, so
 * several calls in one test add up.
 */
#include "support/CaseName.h"
#include "support/EventsTestSupport.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>

namespace EventsTest
{
namespace
{

using Engine::eTouchPhase;
using Engine::UI::RectTransform;

// The meaning of Act's id depends on the action: a button number for mouse presses, a finger
// number for touches, and unused for a plain mouse move.
enum class eDo
{
    MouseMove,
    MouseDown, // `id` = button 0..2
    MouseUp,
    TouchBegin, // `id` = finger
    TouchMove,
    TouchEnd,
    TouchCancel,
};

// One action per frame.
struct Act
{
    // Rows may leave out the id, which then means the left button or finger 0.
    eDo what;
    Vector2 at;
    int id = 0;
};

// Centre of the button, which covers 100..300 by 100..200.
constexpr Vector2 kOnButton{200.0f, 150.0f};
// Right of the button, which ends at x 300, and below the scroll view, which starts at y 400, so
// it hits neither.
constexpr Vector2 kOutside{500.0f, 50.0f};
// Halfway up the row, which leaves 50 pixels in both vertical directions before a point leaves it.
constexpr Vector2 kOnRow{250.0f, 600.0f};

// Screen y grows upwards, so a positive offset moves the point towards the top.
constexpr Vector2 Above(Vector2 _p, float _dy)
{
    return {_p.x, _p.y + _dy};
}

// A button, and a vertical scroll view whose content holds a row button.
class EventsPointerTest : public EventsFixture
{
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        Engine::GameObject& button = MakeImage("button", canvas, 100, 100, 200, 100);
        // The recorder logs the raw pointer events, while the listener adds the "Clicked" entry,
        // and that one for the left button or a touch alone.
        button.AddComponent<PointerRecorder>();
        button.AddComponent<LeftClickListener>();

        Engine::GameObject& scroll = MakeImage("scroll", canvas, 50, 400, 400, 300);
        scrollRect = scroll.AddComponent<Engine::UI::ScrollRect>();
        // The row has no drag handler, so drags that start on it reach this recorder on the scroll
        // view. That is why one gesture logs both "row" and "scroll" entries.
        scroll.AddComponent<DragRecorder>();
        RectTransform& viewport = RectTransform::CreateObject("viewport", &scroll);
        // Anchors on opposite corners with a zero size delta make the viewport exactly as large as
        // the scroll view, 50..450 by 400..700.
        viewport.SetAnchors({0, 0}, {1, 1});
        viewport.SetSizeDelta({0, 0});
        viewport.gameObject().AddComponent<Engine::UI::RectMask2D>();
        RectTransform& content = RectTransform::CreateObject("content", &viewport.gameObject());
        // Content hangs from the top edge of the viewport at y 700 and keeps its full width. Its
        // height of 900 against a viewport of 300 leaves something to scroll.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta({0, 900});
        content.SetAnchoredPosition({0, 0});
        Engine::GameObject& row = MakeImage("row", &content.gameObject(), 0, 0, 0, 100);
        RectTransform& rowRect = *row.GetComponent<RectTransform>();
        rowRect.SetAnchors({0, 1}, {1, 1});
        rowRect.SetPivot({0, 1});
        rowRect.SetSizeDelta({0, 100});
        // The row's top lies 50 below the content's top: 700 - 50 = 650, and its height of 100
        // takes it down to 550.
        rowRect.SetAnchoredPosition({0, -50}); // screen y 550..650
        row.AddComponent<PointerRecorder>();
        row.AddComponent<LeftClickListener>();

        scrollRect->SetContent(&content);
        scrollRect->SetViewport(&viewport);
        scrollRect->SetHorizontal(false);
        // Lay out and draw once so the graphics take hits.
        FakeInput::Step();
    }

    // Runs a frame after each action, so the event system sees them one by one. A script has to
    // release what it presses; nothing is released at its end.
    void Play(const std::vector<Act>& _script)
    {
        for (const Act& act : _script)
        {
            switch (act.what)
            {
            case eDo::MouseMove:
                input->MouseMove(act.at);
                break;
            case eDo::MouseDown:
            case eDo::MouseUp:
                // The pointer is moved in the same frame as the button change, so a press lands at
                // its own point even without a MouseMove before it.
                input->MouseMove(act.at);
                input->MouseButton(act.id, act.what == eDo::MouseDown);
                break;
            case eDo::TouchBegin:
                input->Touch(act.id, act.at, eTouchPhase::Began);
                break;
            case eDo::TouchMove:
                input->Touch(act.id, act.at, eTouchPhase::Moved);
                break;
            case eDo::TouchEnd:
                input->Touch(act.id, act.at, eTouchPhase::Ended);
                break;
            case eDo::TouchCancel:
                input->Touch(act.id, act.at, eTouchPhase::Canceled);
                break;
            }
            FakeInput::Step();
        }
    }

    Engine::UI::ScrollRect* scrollRect = nullptr;
};

// Both the order and the number of the expected entries count, so an extra event fails the row
// too.
struct PointerCase
{
    const char* name;
    std::vector<Act> script;
    std::vector<std::string> expected;
};

using TestSupport::PrintTo;

// The number in brackets is the pointer id: -1, -2 and -3 for mouse buttons 0, 1 and 2, and the
// finger number for touches. A released finger is gone, so touch rows end with Exit, while a mouse
// stays over the button and logs none. Up goes to the object that was pressed, even when the
// release happens elsewhere. When a drag begins, the row gets its Up at once and then no Click,
// and the real release adds no second Up.
const PointerCase kPointerCases[] = {
    {"MouseClick",
     {{eDo::MouseMove, kOnButton}, {eDo::MouseDown, kOnButton, 0}, {eDo::MouseUp, kOnButton, 0}},
     {"button:Enter(-1)", "button:Down(-1)", "button:Up(-1)", "button:Click(-1)", "button:Clicked"}},
    {"MouseReleasedElsewhereDoesNotClick",
     {{eDo::MouseMove, kOnButton},
      {eDo::MouseDown, kOnButton, 0},
      {eDo::MouseMove, kOutside},
      {eDo::MouseUp, kOutside, 0}},
     {"button:Enter(-1)", "button:Down(-1)", "button:Exit(-1)", "button:Up(-1)"}},
    {"MouseHoversWithoutPress",
     {{eDo::MouseMove, kOutside},
      {eDo::MouseMove, kOnButton},
      {eDo::MouseMove, Above(kOnButton, 10)},
      {eDo::MouseMove, kOutside}},
     {"button:Enter(-1)", "button:Exit(-1)"}},
    {"RightButtonClickIsIgnoredByTheListener",
     {{eDo::MouseMove, kOnButton}, {eDo::MouseDown, kOnButton, 1}, {eDo::MouseUp, kOnButton, 1}},
     {"button:Enter(-1)", "button:Down(-2)", "button:Up(-2)", "button:Click(-2)"}},
    {"MiddleButtonClickIsIgnoredByTheListener",
     {{eDo::MouseMove, kOnButton}, {eDo::MouseDown, kOnButton, 2}, {eDo::MouseUp, kOnButton, 2}},
     {"button:Enter(-1)", "button:Down(-3)", "button:Up(-3)", "button:Click(-3)"}},
    {"TouchTapEntersAtPressAndExitsAtRelease",
     {{eDo::TouchBegin, kOnButton, 3}, {eDo::TouchEnd, kOnButton, 3}},
     {"button:Enter(3)", "button:Down(3)", "button:Up(3)", "button:Click(3)", "button:Clicked",
      "button:Exit(3)"}},
    {"TouchSlidingOffDoesNotClick",
     {{eDo::TouchBegin, kOnButton, 0}, {eDo::TouchMove, kOutside, 0}, {eDo::TouchEnd, kOutside, 0}},
     {"button:Enter(0)", "button:Down(0)", "button:Exit(0)", "button:Up(0)"}},
    {"CancelledTouchDoesNotClick",
     {{eDo::TouchBegin, kOnButton, 0}, {eDo::TouchCancel, kOnButton, 0}},
     {"button:Enter(0)", "button:Down(0)", "button:Up(0)", "button:Exit(0)"}},
    {"TouchOutsideEverythingSendsNothing",
     {{eDo::TouchBegin, kOutside, 0}, {eDo::TouchEnd, kOutside, 0}},
     {}},
    {"SmallMoveInScrollViewStillClicksTheRow",
     {{eDo::TouchBegin, kOnRow, 0},
      {eDo::TouchMove, Above(kOnRow, 6), 0},
      {eDo::TouchEnd, Above(kOnRow, 6), 0}},
     {"row:Enter(0)", "row:Down(0)", "scroll:PotentialDrag(0)", "row:Up(0)", "row:Click(0)", "row:Clicked",
      "row:Exit(0)"}},
    {"TouchDragInScrollViewCancelsTheRowClick",
     {{eDo::TouchBegin, kOnRow, 0},
      {eDo::TouchMove, Above(kOnRow, 6), 0},
      {eDo::TouchMove, Above(kOnRow, 30), 0},
      {eDo::TouchMove, Above(kOnRow, 40), 0},
      {eDo::TouchEnd, Above(kOnRow, 40), 0}},
     {"row:Enter(0)", "row:Down(0)", "scroll:PotentialDrag(0)", "scroll:BeginDrag(0)", "row:Up(0)",
      "scroll:Drag(0)", "scroll:Drop(0)", "scroll:EndDrag(0)", "row:Exit(0)"}},
    {"MouseDragInScrollViewCancelsTheRowClick",
     {{eDo::MouseMove, kOnRow},
      {eDo::MouseDown, kOnRow, 0},
      {eDo::MouseMove, Above(kOnRow, 30)},
      {eDo::MouseUp, Above(kOnRow, 30), 0}},
     {"row:Enter(-1)", "row:Down(-1)", "scroll:PotentialDrag(-1)", "scroll:BeginDrag(-1)", "row:Up(-1)",
      "scroll:Drag(-1)", "scroll:Drop(-1)", "scroll:EndDrag(-1)"}},
};

// A subclass carries the parameter so that the TEST_F cases can go on using the plain fixture.
class EventsPointerSequenceTest : public EventsPointerTest, public ::testing::WithParamInterface<PointerCase>
{
};

TEST_P(EventsPointerSequenceTest, WritesTheExpectedEventLog)
{
    Play(GetParam().script);
    EXPECT_THAT(Log(), ::testing::ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Events, EventsPointerSequenceTest, ::testing::ValuesIn(kPointerCases),
                         TestSupport::CaseName());

// The drag threshold is 10 px at 160 dpi, scaled up (never down) with the density.
struct ThresholdCase
{
    const char* name;
    float dpi;
    float move;
    // Also decides the drag: a row expects either a click or a drag, not both or neither.
    bool clicks;
};

// At 320 dpi the threshold is 10 * 320 / 160 = 20, so 19 clicks and 21 drags. At 80 dpi plain
// scaling would give 5 and turn a move of 9 into a drag; the minimum of 10 keeps it a click. A
// move of exactly 10 at 160 dpi already drags.
const ThresholdCase kThresholdCases[] = {
    {.name = "ReferenceDensityBelow", .dpi = 160.0f, .move = 9.0f, .clicks = true},
    {.name = "ReferenceDensityAt", .dpi = 160.0f, .move = 10.0f, .clicks = false},
    {.name = "DoubleDensityBelow", .dpi = 320.0f, .move = 19.0f, .clicks = true},
    {.name = "DoubleDensityPast", .dpi = 320.0f, .move = 21.0f, .clicks = false},
    {.name = "LowDensityKeepsTheMinimum", .dpi = 80.0f, .move = 9.0f, .clicks = true},
};

class EventsDragThresholdTest : public EventsPointerTest, public ::testing::WithParamInterface<ThresholdCase>
{
};

TEST_P(EventsDragThresholdTest, DecidesBetweenClickAndDrag)
{
    Engine::Screen::SetDpi(GetParam().dpi);
    Play({{eDo::TouchBegin, kOnRow, 0},
          {eDo::TouchMove, Above(kOnRow, GetParam().move), 0},
          {eDo::TouchEnd, Above(kOnRow, GetParam().move), 0}});
    // Looks for the two deciding entries instead of comparing the whole log, because the events
    // around them differ between a click and a drag.
    const bool clicked = std::find(Log().begin(), Log().end(), "row:Clicked") != Log().end();
    const bool dragged = std::find(Log().begin(), Log().end(), "scroll:BeginDrag(0)") != Log().end();
    EXPECT_EQ(clicked, GetParam().clicks);
    EXPECT_EQ(dragged, !GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Events, EventsDragThresholdTest, ::testing::ValuesIn(kThresholdCases),
                         TestSupport::CaseName());

// Records raw touches as a component polling Engine::Input in its frame hook sees them.
class TouchPoller : public Engine::Component
{
protected:
    void OnFrame() override
    {
        for (int i = 0; i < Engine::Input::touchCount(); ++i)
        {
            const Engine::Touch touch = Engine::Input::GetTouch(i);
            // Indexed by the phase value, so the names must stay in the order of the eTouchPhase
            // enumerators.
            static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            Log().push_back(
                fmt::format("raw:{}({})", kPhases[static_cast<int>(touch.phase)], touch.fingerId));
        }
    }
};

// Events carry id 0 instead of the mouse's -1. The first move logs nothing, because there is no
// touch until the button goes down. The second move to the same point gives Stationary, and the
// move after the release is silent again. In each frame the button's events come before the
// poller's raw entry.
TEST_F(EventsPointerTest, TouchSimulationTurnsTheLeftButtonIntoTouchZero)
{
    inputModule->SetSimulateTouchWithMouse(true);
    Engine::GameObject::Create("poller")->AddComponent<TouchPoller>();
    Play({{eDo::MouseMove, kOnButton},
          {eDo::MouseDown, kOnButton, 0},
          {eDo::MouseMove, Above(kOnButton, 2)},
          {eDo::MouseMove, Above(kOnButton, 2)},
          {eDo::MouseUp, Above(kOnButton, 2), 0},
          {eDo::MouseMove, kOutside}});
    EXPECT_THAT(Log(),
                ::testing::ElementsAre("button:Enter(0)", "button:Down(0)", "raw:Began(0)", "raw:Moved(0)",
                                       "raw:Stationary(0)", "button:Up(0)", "button:Click(0)",
                                       "button:Clicked", "button:Exit(0)", "raw:Ended(0)"));
}

// The press began as mouse pointer -1, so that pointer is closed with Up and Exit but no Click.
// The release played afterwards adds nothing, neither under -1 nor as touch 0.
TEST_F(EventsPointerTest, TurningTouchSimulationOnReleasesTheMousePress)
{
    Play({{eDo::MouseMove, kOnButton}, {eDo::MouseDown, kOnButton, 0}});
    inputModule->SetSimulateTouchWithMouse(true);
    Play({{eDo::MouseUp, kOnButton, 0}});
    EXPECT_THAT(Log(), ::testing::ElementsAre("button:Enter(-1)", "button:Down(-1)", "button:Up(-1)",
                                              "button:Exit(-1)"));
}

TEST_F(EventsPointerTest, IsPointerOverGameObjectFollowsTheHover)
{
    Play({{eDo::MouseMove, kOnButton}});
    // Without an argument the question is about the mouse; a finger needs its own id.
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    Play({{eDo::MouseMove, kOutside}});
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());

    Play({{eDo::TouchBegin, kOnRow, 4}});
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(4));
    Play({{eDo::TouchEnd, kOnRow, 4}});
    // The last position was still over the row, but a lifted finger no longer counts as hovering.
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(4));
}

TEST_F(EventsPointerTest, ClicksInQuickSuccessionCount)
{
    // Keeps its own list because the shared log shows that a click happened, not its click count.
    struct ClickCounter : Engine::Component, Engine::UI::IPointerClickHandler
    {
        void OnPointerClick(Engine::UI::PointerEventData& _e) override { counts.push_back(_e.clickCount); }
        std::vector<int> counts;
    };
    auto* counter = canvas->FindChild("button")->AddComponent<ClickCounter>();
    // A click takes two frames, so the second follows the first closely and counts as 2. The pause
    // of 30 frames breaks the series and the third starts again at 1.
    const std::vector<Act> click = {{eDo::MouseDown, kOnButton, 0}, {eDo::MouseUp, kOnButton, 0}};
    Play(click);
    Play(click);
    FakeInput::Step(30); // half a second
    Play(click);
    EXPECT_THAT(counter->counts, ::testing::ElementsAre(1, 2, 1));
}

// A click handler that shuts the event system down (a scene change from a button).
class DisablesEventSystem : public Engine::Component, public Engine::UI::IPointerClickHandler
{
public:
    void OnPointerClick(Engine::UI::PointerEventData& /*_e*/) override
    {
        // Runs from inside the event system's own dispatch of the click, so the code that called
        // this handler still has work to do after it returns.
        Engine::GameObject::Destroy(&Engine::UI::EventSystem::current()->gameObject());
    }
};

TEST_F(EventsPointerTest, HandlerThatDestroysTheEventSystemEndsThePassCleanly)
{
    canvas->FindChild("button")->AddComponent<DisablesEventSystem>();
    Play({{eDo::TouchBegin, kOnButton, 0}, {eDo::TouchEnd, kOnButton, 0}});
    EXPECT_EQ(Engine::UI::EventSystem::current(), nullptr);
    // Exit still arrives after the click, so the hover is closed even though the event system was
    // destroyed on the way. The fixture's eventSystem pointer must not be used from here on.
    EXPECT_THAT(Log(), ::testing::ElementsAre("button:Enter(0)", "button:Down(0)", "button:Up(0)",
                                              "button:Click(0)", "button:Clicked", "button:Exit(0)"));
    // Further frames have to run without a current event system.
    FakeInput::Step(2);
}

} // namespace
} // namespace EventsTest
