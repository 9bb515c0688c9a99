/*
 * Sends taps, drags and mouse clicks through the input system into a small world of boxes and
 * checks who reacts: the picker that selects on a tap, the interaction at finger down, and the
 * component that turns an object by dragging. The fixtures place boxes relative to the camera, so
 * the world has to be built first and positions are adjusted afterwards, followed by a frame to
 * settle. Selections are compared as one string of events in the order they were raised. The
 * sample popup serves as screen UI over the world: it blocks picking and interaction, while
 * turning an object requires it.
 */
#include "WorldInputTest.h"

#include "game/controllers/InputController.h"
#include "game/helpers/ObjectRotate.h"
#include "game/kit/Node.h"
#include "game/ui/popups/UIPopupSample.h"
#include "support/CaseName.h"

#include <engine/ui/Canvas.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/Image.h>
#include <engine/world/Rotations.h>

#include <ostream>

namespace
{

using QF::Game::Kit::GameLayers;
namespace Kit = QF::Game::Kit;

constexpr int kWorld = GameLayers::World;
constexpr int kGround = Engine::Layers::Ground;

// A label floating over the world: an image that takes rays, on `_layer`, centred on a screen point.
void AddOverlay(const std::string& _name, Engine::Vector2 _screen, int _layer)
{
    Kit::Node canvas = Kit::Node::Create(_name + "Canvas");
    canvas.Add<Engine::UI::Canvas>();
    canvas.Add<Engine::UI::GraphicRaycaster>();
    // The label is 80 by 80, so moving its corner back by 40 on both axes centres it. For a screen
    // point of (300, 500) the corner is at (260, 460).
    Kit::Node label = canvas.Child(_name).At({0, 0}, {80, 80}, _screen - Engine::Vector2{40, 40});
    label.Image("ui/panel", {1, 1, 1, 1}, true);
    // The canvas and its label are separate objects, and each is given the layer.
    canvas.Object().SetLayer(_layer);
    label.Object().SetLayer(_layer);
}

// The picker's test world, seen by the default view (centre (0, 6, 0)): selectable boxes, one behind a
// plain collider, one behind a "Ground" hedge, one under a world-UI label.
class PickingTest : public WorldInputTest
{
protected:
    void SetUp() override
    {
        WorldInputTest::SetUp();
        BuildWorld(
            [this]
            {
                AddBox("Near", {-2, 8, 0}, kWorld, true);
                AddBox("Far", {3, 8, 0}, kWorld, true);
                AddBox("Hidden", {-2, 2, 0}, kWorld, true);
                AddBox("Labelled", {3, 2, 0}, kWorld, true);
                // These two start at the origin as placeholders. Their real places depend on the
                // camera and on the other boxes, which exist only once the world is built.
                AddBox("Glass", {0, 0, 0}, kWorld, false, 1.0f);
                AddBox("Hedge", {0, 0, 0}, kGround, false, 1.0f);
            });
        // In front of their boxes along the view, closer to the camera.
        const Engine::Vector3 back = MainCamera().transform().forward() * -6.0f;
        // Forward times -6 moves each blocker six units from its box towards the camera, so a ray
        // aimed at the box meets the blocker first.
        TapDriver::FindObject("Glass")->transform().SetPosition(Position("Near") + back);
        TapDriver::FindObject("Hedge")->transform().SetPosition(Position("Hidden") + back);
        // The label needs the box's screen position, so it too can be added only after the camera
        // is in place.
        AddOverlay("FloorLabel", ScreenOf("Labelled"), GameLayers::WorldUI);
        TapDriver::Wait(1);
    }
    static Engine::Vector3 Position(const std::string& _name)
    {
        return TapDriver::FindObject(_name)->transform().position();
    }
    // Where nothing stands: the sky over the boxes.
    static Engine::Vector2 Sky() { return ScreenOf(Engine::Vector3{0, 14, 0}); }
};

struct TapCase
{
    const char* Name;
    // What the tap aims at: an object's name, or "sky".
    const char* Target;
    // From where it went down to where it lifts, pixels.
    Engine::Vector2 Travel{};
    // With the sample popup of "SceneUI" open over the world.
    bool PopupOpen = false;
    // The events raised, in order ("+Near" selected, "-Near" deselected).
    const char* Events;
};

using TestSupport::PrintTo;

class PickingTapTest : public PickingTest, public ::testing::WithParamInterface<TapCase>
{
};

TEST_P(PickingTapTest, OneTapFromNothingSelected)
{
    const TapCase& tap = GetParam();
    if (tap.PopupOpen)
    {
        // The popup gets a frame to be shown before the tap, so that the tap meets it.
        QF::Game::UI::Popups::UIPopupSample::Instance()->Show(false);
        TapDriver::Wait(1);
    }
    const std::string target = tap.Target;
    const Engine::Vector2 at = target == "sky" ? Sky() : ScreenOf(target);
    // No travel means a plain tap. Any other travel is a drag from the target to the target plus
    // the offset, and the picker has to decide whether it was short enough to be a tap.
    if (tap.Travel.x == 0 && tap.Travel.y == 0)
        m_Tap.Tap(at);
    else
        m_Tap.Drag(at, at + tap.Travel, 3);
    EXPECT_EQ(Events(), tap.Events);
}

// The travel limit of 20 pixels is exclusive: 19.9 still selects and 20 does not. It is measured
// as a straight distance, since (12, -16) has length sqrt(144 + 256) = 20 and is refused although
// neither axis reaches 20. A plain collider in front lets the pick through to the box behind it,
// whereas one on the ground layer ends it.
INSTANTIATE_TEST_SUITE_P(
    Table, PickingTapTest,
    ::testing::Values(
        TapCase{.Name = "TapSelects", .Target = "Near", .Events = "+Near"},
        TapCase{.Name = "Travel19_9PixelsIsATap", .Target = "Near", .Travel = {19.9f, 0}, .Events = "+Near"},
        TapCase{.Name = "Travel20PixelsIsNot", .Target = "Near", .Travel = {20, 0}, .Events = ""},
        TapCase{.Name = "DiagonalTravel20PixelsIsNot", .Target = "Far", .Travel = {12, -16}, .Events = ""},
        TapCase{.Name = "APlainColliderInFrontDoesNotBlock", .Target = "Near", .Events = "+Near"},
        TapCase{.Name = "GroundFirstSelectsNothing", .Target = "Hidden", .Events = ""},
        TapCase{.Name = "WorldUIBlocks", .Target = "Labelled", .Events = ""},
        TapCase{.Name = "ScreenUIBlocks", .Target = "Far", .PopupOpen = true, .Events = ""},
        TapCase{.Name = "EmptySpaceRaisesNothing", .Target = "sky", .Events = ""}),
    TestSupport::CaseName());

TEST_F(PickingTest, WithASelectionATapElsewhereOnlyDeselectsAndTheNextTapSelects)
{
    // Events accumulate over the whole test, so each expected string below repeats the earlier
    // events and adds what the latest tap raised.
    m_Tap.Tap(ScreenOf("Near"));
    ASSERT_EQ(Selected(), "Near");

    m_Tap.Tap(ScreenOf("Far"));
    EXPECT_EQ(Events(), "+Near -Near") << "the first tap elsewhere only deselects";
    EXPECT_EQ(Selected(), "");

    m_Tap.Tap(ScreenOf("Far"));
    EXPECT_EQ(Events(), "+Near -Near +Far");

    // Compare with the tap on the sky that follows: a tap blocked by UI is ignored altogether,
    // while one that reaches empty space counts as a tap elsewhere and deselects.
    m_Tap.Tap(ScreenOf("Labelled"));
    EXPECT_EQ(Selected(), "Far") << "a tap on world UI keeps the selection";
    m_Tap.Tap(Sky());
    EXPECT_EQ(Events(), "+Near -Near +Far -Far") << "a tap on empty space deselects";
}

TEST_F(PickingTest, AMouseClickIsATapOnTheDesktop)
{
    // A separate driver that sends mouse input, as the fixture's m_Tap is not set to this mode
    // here.
    TapDriver mouse(TapDriver::eVia::Mouse);
    mouse.Tap(ScreenOf("Far"));
    TapDriver::Wait(1);
    EXPECT_EQ(Events(), "+Far") << "the input module writes the click as touch 0";
}

TEST_F(PickingTest, SelectingTheSelectionAgainOrClearingNothingRaisesNothing)
{
    auto* near = TapDriver::FindObject("Near")->GetComponent<QF::Game::SelectableObject>();
    auto* far = TapDriver::FindObject("Far")->GetComponent<QF::Game::SelectableObject>();
    // Nothing is selected yet, so this must stay silent. The first event in the string comes from
    // the select that follows.
    Picker().ClearSelection();
    Picker().SelectObject(near);
    Picker().SelectObject(near);
    EXPECT_EQ(Events(), "+Near");
    // Unlike a tap on another box, which only deselects, the direct call deselects the old object
    // and selects the new one in one step, in that order.
    Picker().SelectObject(far);
    EXPECT_EQ(Events(), "+Near -Near +Far") << "called directly, it moves the selection";
    Picker().ClearSelection();
    Picker().ClearSelection();
    EXPECT_EQ(Events(), "+Near -Near +Far -Far");
}

// Interaction at finger down: boxes with a TouchCounter, one within and one beyond 1000 units of the ray.
struct InteractCase
{
    const char* Name;
    const char* Target;
    bool PopupOpen;
    // Expected number of Interact() calls from a single tap. Zero means the touch was blocked or
    // out of reach.
    int Interactions;
};

class InteractTest : public WorldInputTest, public ::testing::WithParamInterface<InteractCase>
{
};

TEST_P(InteractTest, AFingerDownInteractsWithTheNearestColliderWithin1000Units)
{
    BuildWorld(
        [this]
        {
            AddBox("Worker", {-3, 8, 0}, kWorld, false).AddComponent<TouchCounter>();
            // Placed at the origin for now, as the final places are measured from the camera.
            AddBox("Within", {0, 0, 0}, kWorld, false).AddComponent<TouchCounter>();
            AddBox("Beyond", {0, 0, 0}, kWorld, false).AddComponent<TouchCounter>();
        });
    // Along the view from the camera: the ray starts at the camera (near plane 0.3 units ahead).
    const Engine::Transform& camera = MainCamera().transform();
    // The boxes have an edge of 2, so no corner is more than about 1.73 from the centre. Even with
    // the sideways shift of 3, the first box ends before 990 + 3 + 1.73 = 994.73 and the second
    // begins after 1010 - 3 - 1.73 = 1005.27, which puts them clearly on either side of the limit.
    // The opposite shifts keep one box from standing in front of the other.
    TapDriver::FindObject("Within")->transform().SetPosition(camera.position() + camera.forward() * 990.0f +
                                                             Engine::Vector3{3, 0, 0});
    TapDriver::FindObject("Beyond")->transform().SetPosition(camera.position() + camera.forward() * 1010.0f +
                                                             Engine::Vector3{-3, 0, 0});
    TapDriver::Wait(1);
    const InteractCase& test = GetParam();
    if (test.PopupOpen)
    {
        QF::Game::UI::Popups::UIPopupSample::Instance()->Show(false);
        TapDriver::Wait(1);
    }
    auto* counter = TapDriver::FindObject(test.Target)->GetComponent<TouchCounter>();
    // Stays at -1 if the callback never runs, which no touch count can be.
    int atDown = -1;
    // TouchCounter runs this callback inside Interact(), so it captures the number of touches at
    // the moment of the interaction and not after the tap has ended.
    counter->SetOnInteracted([&atDown] { atDown = Engine::Input::touchCount(); });

    m_Tap.Tap(ScreenOf(test.Target));
    EXPECT_EQ(counter->Count, test.Interactions);
    // Skipped for rows that expect no interaction, where the callback never ran and the value is
    // still -1.
    if (test.Interactions > 0)
    {
        EXPECT_EQ(atDown, 1) << "it acts while the finger is down";
    }
}

// The two rows on the worker differ only in the popup, so a difference in the result can come from
// nothing else.
INSTANTIATE_TEST_SUITE_P(
    Table, InteractTest,
    ::testing::Values(
        InteractCase{.Name = "OnAWorker", .Target = "Worker", .PopupOpen = false, .Interactions = 1},
        InteractCase{.Name = "OverTheUINever", .Target = "Worker", .PopupOpen = true, .Interactions = 0},
        InteractCase{.Name = "At990Units", .Target = "Within", .PopupOpen = false, .Interactions = 1},
        InteractCase{.Name = "Beyond1000Units", .Target = "Beyond", .PopupOpen = false, .Interactions = 0}),
    TestSupport::CaseName());

// ObjectRotate on a box in the middle of the view, dragged by 50 px to the right.
struct RotateCase
{
    const char* Name;
    // Where the box stands: in the middle of the view or off to the side.
    bool AtViewCentre;
    // Whether the sample popup is open under the finger during the drag.
    bool OverUI;
    // The expected turn about the world's up axis, with its sign. Zero means the statue keeps its
    // tilt unchanged.
    float Degrees;
};

class RotateTest : public WorldInputTest, public ::testing::WithParamInterface<RotateCase>
{
};

TEST_P(RotateTest, ADragTurnsTheObjectOnlyWhileTheFingerIsOverTheUI)
{
    const RotateCase& test = GetParam();
    BuildWorld([this] { AddBox("Statue", {0, 0, 0}, Engine::Layers::Default, false, 3.0f); });
    Engine::GameObject& statue = *TapDriver::FindObject("Statue");
    const Engine::Transform& camera = MainCamera().transform();
    // Forty units ahead of the camera puts the statue in the middle of the view. Six units to the
    // side is well over its half edge of 1.5, so it no longer covers the middle.
    statue.transform().SetPosition(camera.position() + camera.forward() * 40.0f +
                                   Engine::Vector3{test.AtViewCentre ? 0.0f : 6.0f, 0, 0});
    // Tilted, so the turn must be about the world's vertical axis, not the statue's own.
    const Engine::Quaternion tilt = Engine::Quaternion::Euler({20, 0, 0});
    statue.transform().SetRotation(tilt);
    auto& rotate = *statue.AddComponent<QF::Game::Scripts::Helpers::ObjectRotate>();
    // The component was added in code, so the camera it works with is assigned here, before the
    // drag begins.
    rotate.cam = &MainCamera();
    if (test.OverUI)
        QF::Game::UI::Popups::UIPopupSample::Instance()->Show(false);
    TapDriver::Wait(1);

    m_Tap.Drag({100, 300}, {150, 300}, 5);
    // The turn stands on the left of the product, so it is applied after the tilt and about the
    // world's axis. With the factors swapped it would turn about the statue's own tilted axis and
    // give a different rotation.
    const Engine::Quaternion expected = Engine::AngleAxis(test.Degrees, Engine::Vector3::up()) * tilt;
    EXPECT_LT(Engine::Angle(statue.transform().rotation(), expected), 0.01f);
    EXPECT_FALSE(rotate.isDragging) << "the finger came up";
}

// The first row meets both conditions, and each of the others drops one, so the table shows that
// neither is enough alone. The turn is -0.2 degrees per pixel: 50 pixels to the right give -10
// degrees.
INSTANTIATE_TEST_SUITE_P(Table, RotateTest,
                         ::testing::Values(RotateCase{.Name = "OverTheUITurnsAgainstTheDrag",
                                                      .AtViewCentre = true,
                                                      .OverUI = true,
                                                      .Degrees = -0.2f * 50},
                                           RotateCase{.Name = "OutsideTheUIDoesNotTurn",
                                                      .AtViewCentre = true,
                                                      .OverUI = false,
                                                      .Degrees = 0},
                                           RotateCase{.Name = "NotInTheMiddleOfTheViewDoesNotTurn",
                                                      .AtViewCentre = false,
                                                      .OverUI = true,
                                                      .Degrees = 0}),
                         TestSupport::CaseName());

} // namespace
