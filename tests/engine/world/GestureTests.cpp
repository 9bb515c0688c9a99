/*
 * Tests finger tracking and the panning built on it. Pinch values are first checked on hand-made
 * fingers; the fixtures then feed touches and mouse input to a running engine, one Step per frame,
 * and compare the recorded events and finger state. The panning tests reuse that setup and check
 * where a target ends up after a drag. Input is queued before a Step and takes effect in it, so
 * the order of the two matters throughout.
 */
#include "WorldTestSupport.h"

#include "engine/world/BoxCollider.h"
#include "engine/world/DragPan.h"
#include "engine/world/Gestures.h"
#include "engine/world/PhysicsRaycaster.h"
#include "support/CaseName.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace WorldTest
{
namespace
{

using Engine::eTouchPhase;
using Engine::Finger;
using Engine::FingerFilter;
using Engine::GameObject;
using Engine::Gestures;

struct PinchCase
{
    const char* name;
    // Finger positions in the previous and the current frame. The test indexes both by the same
    // number, so they need equal lengths.
    std::vector<Vector2> last{};
    std::vector<Vector2> now{};
    // The expected previous spread divided by the current one, with scale as its inverse. Both are
    // 1 when a spread is zero or there are fewer than two fingers.
    float ratio;
    float scale;
};

using TestSupport::PrintTo;

class PinchRatio : public ::testing::TestWithParam<PinchCase>
{
};

TEST_P(PinchRatio, PreviousSpreadOverCurrent)
{
    const PinchCase& c = GetParam();
    // Sized once before pointers into it are taken. Growing it inside the loop could move the
    // fingers and leave the pointers dangling.
    std::vector<Finger> storage(c.now.size());
    std::vector<Finger*> fingers;
    for (std::size_t i = 0; i < storage.size(); ++i)
    {
        storage[i].lastScreenPosition = c.last[i];
        storage[i].screenPosition = c.now[i];
        storage[i].set = true;
        fingers.push_back(&storage[i]);
    }
    EXPECT_NEAR(Gestures::GetPinchRatio(fingers), c.ratio, 1e-5f);
    EXPECT_NEAR(Gestures::GetPinchScale(fingers), c.scale, 1e-5f);
}

// SpreadToTwice goes from 100 to 200 pixels apart: ratio 100 / 200 = 0.5, scale 2. With three
// fingers the distances are taken from their centre: about 18.0 before and 24.0 after for the
// lower two, 20 and 26.7 for the third, a ratio of 0.75 for each. The two spread-zero rows cover a
// zero on either side of the division.
INSTANTIATE_TEST_SUITE_P(Fingers, PinchRatio,
                         ::testing::Values(PinchCase{.name = "NoFinger", .ratio = 1.0f, .scale = 1.0f},
                                           PinchCase{.name = "OneFingerMoving",
                                                     .last = {{0, 0}},
                                                     .now = {{100, 0}},
                                                     .ratio = 1.0f,
                                                     .scale = 1.0f},
                                           PinchCase{.name = "TwoStill",
                                                     .last = {{0, 0}, {100, 0}},
                                                     .now = {{0, 0}, {100, 0}},
                                                     .ratio = 1.0f,
                                                     .scale = 1.0f},
                                           PinchCase{.name = "SpreadToTwice",
                                                     .last = {{100, 100}, {200, 100}},
                                                     .now = {{50, 100}, {250, 100}},
                                                     .ratio = 0.5f,
                                                     .scale = 2.0f},
                                           PinchCase{.name = "PinchToHalf",
                                                     .last = {{0, 0}, {0, 200}},
                                                     .now = {{0, 50}, {0, 150}},
                                                     .ratio = 2.0f,
                                                     .scale = 0.5f},
                                           PinchCase{.name = "BothSlideTogether",
                                                     .last = {{0, 0}, {100, 0}},
                                                     .now = {{40, 30}, {140, 30}},
                                                     .ratio = 1.0f,
                                                     .scale = 1.0f},
                                           PinchCase{.name = "OneFingerSpreadsAlone",
                                                     .last = {{0, 0}, {100, 0}},
                                                     .now = {{0, 0}, {125, 0}},
                                                     .ratio = 0.8f,
                                                     .scale = 1.25f},
                                           PinchCase{.name = "ThreeFingersSpreadByAThird",
                                                     .last = {{0, 0}, {30, 0}, {15, 30}},
                                                     .now = {{-5, -5}, {35, -5}, {15, 35}},
                                                     .ratio = 0.75f,
                                                     .scale = 4.0f / 3.0f},
                                           PinchCase{.name = "FingersMeetCurrentSpreadZero",
                                                     .last = {{0, 0}, {10, 0}},
                                                     .now = {{5, 0}, {5, 0}},
                                                     .ratio = 1.0f,
                                                     .scale = 1.0f},
                                           PinchCase{.name = "FingersWereTogetherLastSpreadZero",
                                                     .last = {{5, 0}, {5, 0}},
                                                     .now = {{0, 0}, {10, 0}},
                                                     .ratio = 1.0f,
                                                     .scale = 1.0f}),
                         TestSupport::CaseName());

// Event system, input module, an overlay canvas with a "menu" image over the bottom 200 px, the gesture
// component, and a top-down orthographic main camera (96 px per world unit).
class GestureTest : public EventsTest::EventsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the image needs its canvas.
        EventsFixture::SetUp();
        MakeImage("menu", canvas, 0, 0, 540, 200);
        gestures = GameObject::Create("Gestures")->AddComponent<Gestures>();
        camera = &MakeTopDownCamera();
        // The handlers write into this fixture's own list, in the order in which the events
        // arrive, so a test can check order as well as content.
        connections += Gestures::OnFingerDown().Connect([this](Finger& _f) { Record("Down", _f); });
        connections += Gestures::OnFingerUpdate().Connect([this](Finger& _f) { Record("Update", _f); });
        connections += Gestures::OnFingerUp().Connect([this](Finger& _f) { Record("Up", _f); });
        Step(); // draws the canvas once so the menu can be hit
    }

    // Turns an event into text such as Down(3@100,500), which is the index followed by the screen
    // position, so that a whole frame can be compared with a list of strings.
    void Record(const char* _event, const Finger& _finger)
    {
        events.push_back(fmt::format("{0}({1}@{2},{3})", _event, _finger.index, _finger.screenPosition.x,
                                     _finger.screenPosition.y));
    }

    // Hands over the events and leaves the list empty, so each check sees just what happened since
    // the previous one.
    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    // The camera shows 10 units over the screen height.
    static constexpr float kPixelsPerUnit = kScreenHeight / 10.0f;

    Gestures* gestures = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Connections connections;
    std::vector<std::string> events;
};

TEST_F(GestureTest, TouchesBecomeFingersWithDownUpdateAndUpEvents)
{
    input->Touch(3, {100, 500}, eTouchPhase::Began);
    Step();
    // A new finger gets its Down and its first Update in the same frame.
    EXPECT_THAT(TakeEvents(), ::testing::ElementsAre("Down(3@100,500)", "Update(3@100,500)"));
    ASSERT_EQ(Gestures::fingers().size(), 1u);
    // Held across later frames to show that a finger keeps its address while others are added.
    const Finger& finger = *Gestures::fingers()[0];
    EXPECT_TRUE(finger.down());

    input->Touch(3, {130, 540}, eTouchPhase::Moved);
    input->Touch(4, {400, 700}, eTouchPhase::Began);
    Step();
    EXPECT_THAT(TakeEvents(),
                ::testing::ElementsAre("Update(3@130,540)", "Down(4@400,700)", "Update(4@400,700)"));
    EXPECT_TRUE(Near(finger.screenDelta(), {30, 40}));
    // The finger went 30 pixels across and 40 up, so its travel is the length 50.
    EXPECT_FLOAT_EQ(finger.travel(), 50.0f);
    EXPECT_NEAR(finger.age, kFrameSeconds, 1e-6f);

    // No new input arrives, yet a held finger is still updated, and its delta falls back to zero.
    Step();
    EXPECT_THAT(TakeEvents(), ::testing::ElementsAre("Update(3@130,540)", "Update(4@400,700)"));
    EXPECT_TRUE(Near(finger.screenDelta(), {0, 0}));

    input->Touch(3, {130, 540}, eTouchPhase::Ended);
    input->Touch(4, {400, 700}, eTouchPhase::Canceled);
    Step();
    EXPECT_THAT(TakeEvents(), ::testing::ElementsAre("Up(3@130,540)", "Up(4@400,700)"));
    // Lifted fingers stay in the raw list for the frame of their Up event, while GetFingers
    // already leaves them out, even with a filter that drops nothing. The next Step removes them
    // from the list.
    EXPECT_EQ(Gestures::fingers().size(), 2u);
    EXPECT_TRUE(Gestures::GetFingers(FingerFilter{false, false, 0}).empty());
    Step();
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(Gestures::fingers().empty());
}

TEST_F(GestureTest, LeftMouseButtonIsFingerZero)
{
    input->MouseMove({200, 600});
    input->MouseButton(0, true);
    Step();
    input->MouseMove({210, 620});
    Step();
    input->MouseButton(0, false);
    Step();
    // One more frame than needed, to show that nothing follows the Up event. The frame of the
    // release gives Up without an Update.
    Step();
    EXPECT_THAT(TakeEvents(), ::testing::ElementsAre("Down(0@200,600)", "Update(0@200,600)",
                                                     "Update(0@210,620)", "Up(0@210,620)"));
    // A click inside one frame still holds the finger for that frame.
    input->MouseButton(0, true);
    input->MouseButton(0, false);
    Step();
    Step();
    EXPECT_THAT(TakeEvents(),
                ::testing::ElementsAre("Down(0@210,620)", "Update(0@210,620)", "Up(0@210,620)"));
}

TEST_F(GestureTest, SimulatedTouchOfTheMouseIsTheSameFinger)
{
    // The mouse now also acts as a touch, so one press reaches the gestures by two routes. The
    // expected events hold a single finger with index 0 and no second Down or Up; the extra Steps
    // at the end leave time for a late duplicate to show.
    inputModule->SetSimulateTouchWithMouse(true);
    input->MouseMove({200, 600});
    input->MouseButton(0, true);
    Step();
    for (float x : {220.0f, 240.0f})
    {
        input->MouseMove({x, 600});
        Step();
    }
    input->MouseButton(0, false);
    Step();
    Step();
    Step();
    EXPECT_THAT(TakeEvents(),
                ::testing::ElementsAre("Down(0@200,600)", "Update(0@200,600)", "Update(0@220,600)",
                                       "Update(0@240,600)", "Up(0@240,600)"));
}

TEST_F(GestureTest, OverGuiCountsOnlyUiLayerHits)
{
    GameObject* cube = GameObject::Create("cube");
    // The cube is 2 × 96 = 192 pixels wide around the screen centre and the raycaster makes it a
    // hit for the event system. It must still not count as GUI.
    cube->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
    camera->gameObject().AddComponent<Engine::PhysicsRaycaster>();

    input->Touch(1, {270, 100}, eTouchPhase::Began); // on the menu
    input->Touch(2, {270, 480}, eTouchPhase::Began); // on the cube
    Step();
    const Finger& onMenu = *Gestures::fingers()[0];
    const Finger& onCube = *Gestures::fingers()[1];
    EXPECT_TRUE(onMenu.isOverGui);
    EXPECT_TRUE(onMenu.startedOverGui);
    EXPECT_FALSE(onCube.isOverGui);
    EXPECT_TRUE(Gestures::PointOverGui({10, 10}));
    EXPECT_FALSE(Gestures::PointOverGui({10, 900}));

    input->Touch(1, {270, 300}, eTouchPhase::Moved); // off the menu
    input->Touch(2, {270, 150}, eTouchPhase::Moved); // onto it
    Step();
    // isOverGui follows the finger each frame, while startedOverGui keeps the answer from the
    // moment of the touch. The two fingers change places here, so each flag is seen both true and
    // false.
    EXPECT_FALSE(onMenu.isOverGui);
    EXPECT_TRUE(onMenu.startedOverGui);
    EXPECT_TRUE(onCube.isOverGui);
    EXPECT_FALSE(onCube.startedOverGui);

    // Another GUI mask: the menu no longer counts.
    gestures->SetGuiLayerMask(1u << 3);
    EXPECT_FALSE(Gestures::PointOverGui({10, 10}));
}

TEST_F(GestureTest, FiltersDropGuiFingersAndDemandACount)
{
    input->Touch(1, {270, 100}, eTouchPhase::Began); // starts on the menu
    input->Touch(2, {100, 600}, eTouchPhase::Began);
    input->Touch(3, {400, 600}, eTouchPhase::Began);
    Step();
    input->Touch(2, {100, 150}, eTouchPhase::Moved); // now over the menu
    Step();
    struct FilterCase
    {
        FingerFilter filter;
        std::vector<int> indexes;
    };
    // Finger 1 started on the menu and is still there, finger 2 has moved onto it, and finger 3 is
    // clear of it. The number is compared after filtering: two fingers remain in the last two
    // rows, so asking for 2 returns them and asking for 3 returns none.
    const FilterCase cases[] = {
        {{false, false, 0}, {1, 2, 3}}, {{true, false, 0}, {2, 3}}, {{true, true, 0}, {3}},
        {{false, true, 0}, {3}},        {{true, false, 2}, {2, 3}}, {{true, false, 3}, {}},
    };
    for (const FilterCase& c : cases)
    {
        std::vector<int> indexes;
        for (const Finger* finger : Gestures::GetFingers(c.filter))
            indexes.push_back(finger->index);
        EXPECT_EQ(indexes, c.indexes)
            << c.filter.ignoreStartedOverGui << c.filter.ignoreIsOverGui << c.filter.requiredFingerCount;
    }
}

TEST_F(GestureTest, ScreenDeltaAndPinchOfLiveFingers)
{
    input->Touch(1, {200, 500}, eTouchPhase::Began);
    input->Touch(2, {300, 500}, eTouchPhase::Began);
    Step();
    EXPECT_FLOAT_EQ(Gestures::GetPinchRatio(Gestures::GetFingers()), 1.0f);
    input->Touch(1, {160, 520}, eTouchPhase::Moved);
    input->Touch(2, {360, 520}, eTouchPhase::Moved);
    Step();
    const auto fingers = Gestures::GetFingers();
    // The fingers go from 100 to 200 pixels apart. The delta is the mean of (-40, 20) and (60,
    // 20), which is (10, 20), and the spread is the mean distance from the centre (260, 520),
    // which is 100.
    EXPECT_FLOAT_EQ(Gestures::GetPinchRatio(fingers), 0.5f);
    EXPECT_TRUE(Near(Gestures::GetScreenDelta(fingers), {10, 20}));
    EXPECT_TRUE(Near(Gestures::GetScreenCenter(fingers), {260, 520}));
    EXPECT_FLOAT_EQ(Gestures::GetScreenSpread(fingers), 100.0f);
}

TEST_F(GestureTest, DisabledGesturesListNothingAndStartAfreshWhenEnabled)
{
    input->Touch(1, {200, 500}, eTouchPhase::Began);
    Step();
    gestures->SetEnabled(false);
    EXPECT_TRUE(Gestures::fingers().empty());
    EXPECT_EQ(Gestures::current(), nullptr);
    Step();
    gestures->SetEnabled(true);
    // Drops what was recorded up to here, so that the check below covers just the frame after
    // enabling.
    TakeEvents();
    Step();
    // The held touch comes back as a new finger.
    EXPECT_THAT(TakeEvents(), ::testing::ElementsAre("Down(1@200,500)", "Update(1@200,500)"));
}

// Drag pan on a target at the origin, seen through the top-down camera.
class DragPanTest : public GestureTest
{
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        target = GameObject::Create("PanTarget");
        pan = target->AddComponent<Engine::DragPan>();
    }

    // One finger down at `_from`, then moved to each point, a frame each.
    void Drag(Vector2 _from, std::initializer_list<Vector2> _to, int _finger = 5)
    {
        input->Touch(_finger, _from, eTouchPhase::Began);
        Step();
        for (Vector2 point : _to)
        {
            input->Touch(_finger, point, eTouchPhase::Moved);
            Step();
        }
        // Lifts at the last point reached, so the release adds no movement of its own. The list of
        // points must not be empty, as its last element is read here.
        input->Touch(_finger, *(_to.end() - 1), eTouchPhase::Ended);
        Step();
    }

    Vector3 Position() const { return target->transform().position(); }

    // Damping 5; finger 5 held after moving one world unit to the right over one frame.
    void StartDampedDrag()
    {
        pan->SetDamping(5.0f);
        input->Touch(5, {270, 480}, eTouchPhase::Began);
        Step();
        input->Touch(5, {270 + kPixelsPerUnit, 480}, eTouchPhase::Moved);
        Step();
    }

    GameObject* target = nullptr;
    Engine::DragPan* pan = nullptr;
};

TEST_F(DragPanTest, TheGroundStaysUnderTheFinger)
{
    const float unit = kPixelsPerUnit;
    Drag({270, 480}, {{270 + unit, 480}, {270 + unit, 480 + 2 * unit}});
    // The target moves against the finger: one unit right and two up on the screen give -1 in x
    // and -2 in z.
    EXPECT_TRUE(Near(Position(), {-1, 0, -2}));
    pan->SetSensitivity(-1.0f);
    Drag({270, 480}, {{270 - 3 * unit, 480}});
    // Moving three units left would normally add 3 to x. The sensitivity of -1 turns that into -3,
    // on top of the earlier -1.
    EXPECT_TRUE(Near(Position(), {-4, 0, -2}));
}

TEST_F(DragPanTest, PerspectiveDragsMoveByTheGroundDistanceUnderTheFinger)
{
    // The orthographic camera is switched off and the pan is given its camera explicitly, so the
    // result can come from the perspective one alone.
    camera->SetEnabled(false);
    Engine::Camera& perspective = MakeCamera("Perspective", {0, 10, 0}, {90, 0, 0}, false);
    perspective.SetFieldOfView(90.0f);
    pan->SetCamera(&perspective);
    // At depth 10 half the screen height spans 10 world units.
    Drag({270, 480}, {{270, 480 + 240}, {270 + 135, 480 + 240}});
    const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
    // The visible height is 20 units over 960 pixels, or 48 pixels a unit. Moving 240 pixels up
    // gives 5 units in z and 135 pixels across gives 135 / 48 = 2.8125 units in x, both against
    // the finger.
    EXPECT_TRUE(Near(Position(), {-135.0f / 270.0f * 10.0f * aspect, 0, -5}));
}

TEST_F(DragPanTest, FingersThatStartOnTheGuiDoNotPan)
{
    // The finger leaves the menu at once but is still ignored, because what counts is where it
    // started.
    Drag({270, 100}, {{270, 400}, {300, 600}});
    EXPECT_TRUE(Near(Position(), {0, 0, 0}));
    FingerFilter all;
    all.ignoreStartedOverGui = false;
    pan->SetFilter(all);
    // From y = 100 the finger goes to 196, still on the menu, which ends at 200. With the filter
    // relaxed it pans all the same.
    Drag({270, 100}, {{270, 100 + kPixelsPerUnit}});
    EXPECT_TRUE(Near(Position(), {0, 0, -1}));
}

TEST_F(DragPanTest, DampingSpreadsTheMoveOverFrames)
{
    StartDampedDrag();
    // The part of the remaining distance covered in one frame of 1/60 second: 1 - e^(-5/60), about
    // 0.08 of a unit.
    const float share = 1.0f - std::exp(-5.0f / 60.0f);
    EXPECT_NEAR(Position().x, -share, 1e-4f);
    // After five seconds at damping 5 the remainder is about e^(-25), far below the tolerance, so
    // the full unit has been covered.
    Step(300);
    EXPECT_NEAR(Position().x, -1.0f, 1e-4f);
}

TEST_F(DragPanTest, ReenabledPanCarriesOnFromWhereCodePutTheTarget)
{
    StartDampedDrag();
    // About 92 percent of the move is still pending here. Disabling must drop it, or the target
    // would slide away from the place the code puts it after the pan is enabled again.
    pan->SetEnabled(false);
    target->transform().localPosition = {20, 0, 20};
    Step(10);
    pan->SetEnabled(true);
    Step(60);
    EXPECT_TRUE(Near(Position(), {20, 0, 20}));
    // The finger, held all along, goes back one unit to the left. The target moves by +1 from 20,
    // which shows that the drag goes on from the new position and not from the old one.
    input->Touch(5, {270, 480}, eTouchPhase::Moved);
    Step(300);
    EXPECT_TRUE(Near(Position(), {21, 0, 20}));
}

TEST_F(DragPanTest, BoundsHoldTheTarget)
{
    pan->SetBounds({-1.5f, 0, -10}, {1.5f, 0, 10});
    Drag({270, 480}, {{270 + 3 * kPixelsPerUnit, 480}});
    // The drag asks for -3 and the limit stops it at -1.5.
    EXPECT_TRUE(Near(Position(), {-1.5f, 0, 0}));
    pan->ClearBounds();
    Drag({270, 480}, {{270 + kPixelsPerUnit, 480}});
    // The next unit counts from -1.5, not from the unclamped -3, so the part beyond the limit is
    // not kept for later.
    EXPECT_TRUE(Near(Position(), {-2.5f, 0, 0}));
}

} // namespace
} // namespace WorldTest
