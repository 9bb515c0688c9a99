/*
 * Runs the camera and canvas helpers in a built world or a loaded interface scene, lets real
 * frames pass and reads what they leave behind. Input comes from hooks in the frame loop's input
 * phase, so a test sets its values, waits some frames and only then compares. The pinch tests
 * follow one zoom from the gesture to the camera rig, the world UI camera and a canvas drawn by
 * it. The screen tests set size and density first and load the scene afterwards.
 */
#include "game/controllers/WorldInputTest.h"

#include "game/helpers/CameraPinchHelper.h"
#include "game/helpers/CanvasCameraHelper.h"
#include "game/helpers/GameCameras.h"
#include "game/helpers/UIElementTransformFollower.h"
#include "game/helpers/UIScreenMatchHelper.h"
#include "game/ui/popups/UIPopupSample.h"
#include "support/CaseName.h"

#include <engine/FrameLoop.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RectTransform.h>
#include <engine/world/CameraZoomExtension.h>
#include <engine/world/Rotations.h>

#include <cmath>
#include <ostream>

namespace
{

using QF::Game::Helpers::CameraPinchHelper;
using QF::Game::Helpers::UIScreenMatchHelper;

// Two fingers (ids 0 and 1) on a horizontal line through the middle of the screen, `Spread` pixels apart
// each frame: down in the first frame, held while Spreads lasts, up after it.
class TwoFingers
{
public:
    explicit TwoFingers(std::vector<float> _spreads) : m_Spreads(std::move(_spreads))
    {
        // The hook captures this, so the object has to stay at one address while the hook is
        // registered. That is why it cannot be copied and why the destructor takes the hook out.
        m_Hook = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input, [this] { Feed(); });
    }
    ~TwoFingers() { Engine::FrameLoop::RemoveHook(m_Hook); }
    TwoFingers(const TwoFingers&) = delete;
    TwoFingers& operator=(const TwoFingers&) = delete;

private:
    void Feed()
    {
        if (m_Frame >= m_Spreads.size())
            return;
        const float spread = m_Spreads[m_Frame];
        // Three spreads give Began, Moved and Ended. With {100, 200, 200} the whole change falls
        // in the Moved frame, and the repeated last value means that the Ended frame adds nothing
        // to it.
        const Engine::eTouchPhase phase = m_Frame == 0                      ? Engine::eTouchPhase::Began
                                          : m_Frame + 1 == m_Spreads.size() ? Engine::eTouchPhase::Ended
                                                                            : Engine::eTouchPhase::Moved;
        // Each finger moves by half the spread, so their middle stays at x 270: a spread of 100
        // puts them at 220 and 320, one of 200 at 170 and 370.
        Engine::Input::SetTouch({0, {270 - spread / 2, 480}, {}, phase});
        Engine::Input::SetTouch({1, {270 + spread / 2, 480}, {}, phase});
        ++m_Frame;
    }

    std::vector<float> m_Spreads;
    std::size_t m_Frame = 0;
    int m_Hook = 0;
};

class PinchTest : public WorldInputTest
{
protected:
    void SetUp() override
    {
        WorldInputTest::SetUp();
        BuildWorld([] {});
    }
    static CameraPinchHelper& Pinch()
    {
        return *TapDriver::FindObject("DefaultCamera")->GetComponent<CameraPinchHelper>();
    }
    // Reads the factor from the rig itself, so a test can tell whether the helper's zoom got
    // through to it.
    static float RigZoom() { return Pinch().m_RigZoomExtension->zoomFactor(); }
};

struct PinchCase
{
    const char* Name;
    float StartZoom = 50;
    // Finger spreads per frame (pixels); empty: no fingers.
    std::vector<float> Spreads{};
    // The wheel in notches, once, in the last frame.
    float Wheel;
    bool PopupOpen;
    float ZoomAfter;
};

using TestSupport::PrintTo;

class PinchTableTest : public PinchTest, public ::testing::WithParamInterface<PinchCase>
{
};

TEST_P(PinchTableTest, TheZoomAfterTheGesture)
{
    const PinchCase& test = GetParam();
    // The popup must be open before the first finger goes down, as the case is about touches that
    // begin over the UI. With it the zoom stays at 50, where the same spreads would otherwise give
    // 25 and the same notch 45.
    if (test.PopupOpen)
        QF::Game::UI::Popups::UIPopupSample::Instance()->Show(false);
    Pinch().zoom = test.StartZoom;
    TapDriver::Wait(1);
    {
        // The scope ends the finger feed before the wheel part. Three spreads are given four
        // frames, the last one with no touch fed.
        const TwoFingers fingers(test.Spreads);
        TapDriver::Wait(static_cast<int>(test.Spreads.size()) + 1);
    }
    if (test.Wheel != 0)
    {
        Engine::Input::SetMousePosition({270, 480});
        // The hook adds its delta in each frame that it is registered for, so it goes after a
        // single frame; left in for the second wait, it would scroll another notch.
        const int hook = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input,
                                                    [&test] {
                                                        Engine::Input::AddMouseScrollDelta({0, test.Wheel});
                                                    });
        TapDriver::Wait(1);
        Engine::FrameLoop::RemoveHook(hook);
        TapDriver::Wait(1);
    }
    EXPECT_NEAR(Pinch().zoom, test.ZoomAfter, 1e-3f);
    EXPECT_NEAR(RigZoom(), test.ZoomAfter, 1e-3f) << "damping -1 writes the zoom at once";
}

// The finger cases fit start zoom × first spread / last spread: 50 × 100 / 200 = 25, and 50 × 200
// / 100 = 100, which the upper limit cuts to 60.
INSTANTIATE_TEST_SUITE_P(
    Table, PinchTableTest,
    ::testing::Values(
        PinchCase{.Name = "ClampPulls70To60WithoutAPinch",
                  .StartZoom = 70,
                  .Wheel = 0,
                  .PopupOpen = false,
                  .ZoomAfter = 60},
        PinchCase{.Name = "FingersHeldStillLeaveTheZoom",
                  .Spreads = {200, 200, 200},
                  .Wheel = 0,
                  .PopupOpen = false,
                  .ZoomAfter = 50},
        PinchCase{.Name = "SpreadingToTwiceTheDistanceHalvesTheZoom",
                  .Spreads = {100, 200, 200},
                  .Wheel = 0,
                  .PopupOpen = false,
                  .ZoomAfter = 25},
        PinchCase{.Name = "PinchingInIsClampedAt60",
                  .Spreads = {200, 100, 100},
                  .Wheel = 0,
                  .PopupOpen = false,
                  .ZoomAfter = 60},
        PinchCase{.Name = "FingersThatBeganOverTheUIAreIgnored",
                  .Spreads = {100, 200, 200},
                  .Wheel = 0,
                  .PopupOpen = true,
                  .ZoomAfter = 50},
        PinchCase{.Name = "AWheelNotchAwayZoomsIn", .Wheel = 1, .PopupOpen = false, .ZoomAfter = 45},
        PinchCase{.Name = "TheWheelOverTheUIDoesNothing", .Wheel = 1, .PopupOpen = true, .ZoomAfter = 50}),
    TestSupport::CaseName());

TEST_F(PinchTest, Damping5EasesAFrameOfOneSixtiethByAbout8Percent)
{
    Pinch().damping = 5;
    // The eased value starts at 0 while the target is still 50, so one frame must cover the share
    // 1 - e^(-5/60), about 0.08, and arrive near 4. This relies on a frame step of one sixtieth of
    // a second.
    Pinch().currentZoom = 0;
    TapDriver::Wait(1);
    const float share = 1.0f - std::exp(-5.0f / 60.0f);
    EXPECT_NEAR(share, 0.08f, 0.001f);
    EXPECT_NEAR(Pinch().currentZoom, 50 * share, 1e-3f);
    EXPECT_NEAR(RigZoom(), Pinch().currentZoom, 1e-6f);
}

TEST_F(PinchTest, TheWorldUICameraTakesTheMainCamerasSizeAsItZooms)
{
    Pinch().zoom = 20;
    TapDriver::Wait(2);
    Engine::Camera* main = QF::Game::Helpers::GameCameras::MainCamera();
    Engine::Camera* worldUI = QF::Game::Helpers::GameCameras::WorldUICamera();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(worldUI, nullptr);
    EXPECT_NEAR(main->orthographicSize(), 20 * Pinch().m_RigZoomExtension->orthographicSizePerZoom(), 1e-3f);
    EXPECT_EQ(worldUI->orthographicSize(), main->orthographicSize());
}

TEST_F(PinchTest, AWorldCanvasGetsItsCameraFacesItScalesWithTheZoomAndItsLabelFollowsATarget)
{
    // Set up before its hooks run, as a scene builder does.
    Engine::GameObject& labels = *Engine::GameObject::Create("Labels");
    labels.SetActive(false);
    labels.SetLayer(QF::Game::Kit::GameLayers::WorldUI);
    labels.AddComponent<Engine::UI::RectTransform>();
    labels.AddComponent<Engine::UI::Canvas>()->SetRenderMode(Engine::UI::eRenderMode::WorldSpace);
    auto& helper = *labels.AddComponent<QF::Game::Helpers::CanvasCameraHelper>();
    helper.CameraType = QF::Game::Helpers::CanvasCameraHelper::eCameraType::WorldUICamera;
    helper.LookAtCameraActive = true;
    helper.DynamicScale = true;
    helper.ScaleFactor = 50;
    Engine::GameObject& label = *Engine::GameObject::Create("Label", &labels);
    label.AddComponent<Engine::UI::RectTransform>();
    auto& follower = *label.AddComponent<QF::Game::Helpers::UIElementTransformFollower>();
    Engine::GameObject& target = *Engine::GameObject::Create("Target");
    target.transform().SetPosition({3, 9, 0});
    follower.Target = &target;
    labels.SetActive(true);
    Pinch().zoom = 40;
    TapDriver::Wait(3);

    Engine::Camera& worldUI = *QF::Game::Helpers::GameCameras::WorldUICamera();
    Engine::Camera& main = *QF::Game::Helpers::GameCameras::MainCamera();
    EXPECT_EQ(labels.GetComponent<Engine::UI::Canvas>()->worldCamera(), &worldUI.canvasCamera());
    // Facing the camera means sharing its rotation, which keeps the canvas parallel to the view,
    // rather than turning towards the camera's position.
    EXPECT_LT(Engine::Angle(labels.transform().rotation(), worldUI.transform().rotation()), 0.01f);
    // A ScaleFactor of 50 times 1e-4 makes the scale 0.005 of the orthographic size, so a size of
    // 10 would give 0.05.
    const float scale = worldUI.orthographicSize() * 50 * 1e-4f;
    EXPECT_NEAR(labels.transform().localScale.x, scale, 1e-6f);
    EXPECT_NEAR(labels.transform().localScale.z, scale, 1e-6f);
    // The label is projected by one camera and its target by the other, so their world positions
    // need not agree. The pixels they land on must, to within half a pixel.
    const Engine::Vector3 seen = worldUI.WorldToScreenPoint(label.transform().position());
    const Engine::Vector3 wanted = main.WorldToScreenPoint(target.transform().position());
    EXPECT_NEAR(seen.x, wanted.x, 0.5f);
    EXPECT_NEAR(seen.y, wanted.y, 0.5f);
}

struct ScreenCase
{
    const char* Name;
    int Width;
    int Height;
    float Dpi;
    bool Tablet;
};

class ScreenMatchTest : public InterfaceSceneTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // The density is not part of the engine's reset.
    void TearDown() override
    {
        Engine::Screen::SetDpi(m_Dpi);
        InterfaceSceneTest::TearDown();
    }

    // Read while the fixture is constructed, so it holds the density from before the test body
    // changes it.
    float m_Dpi = Engine::Screen::dpi();
};

TEST_P(ScreenMatchTest, TheSceneUIScalerMatchesHeightOnlyOnATablet)
{
    const ScreenCase& screen = GetParam();
    EXPECT_EQ(UIScreenMatchHelper::IsTablet(screen.Width, screen.Height, screen.Dpi), screen.Tablet);
    Engine::Screen::SetSize(screen.Width, screen.Height);
    Engine::Screen::SetDpi(screen.Dpi);
    LoadInterface();
    auto* helper = TapDriver::FindObject("Canvas")->GetComponent<UIScreenMatchHelper>();
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->canvasScaler.Get(), nullptr);
    // 1 makes the scaler follow the height alone, 0 the width alone.
    EXPECT_EQ(helper->canvasScaler->matchWidthOrHeight(), screen.Tablet ? 1.0f : 0.0f);
}

// Measured along the diagonal, the phone has about 2203 pixels at 440 per inch, or 5.0 inches, and
// the tablet 2560 at 264, or 9.7 inches. A density of 0 yields no such size, and the last case
// pins the answer to tablet.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenMatchTest,
    ::testing::Values(
        ScreenCase{
            .Name = "Phone1080x1920At440Dpi", .Width = 1080, .Height = 1920, .Dpi = 440, .Tablet = false},
        ScreenCase{
            .Name = "Tablet1536x2048At264Dpi", .Width = 1536, .Height = 2048, .Dpi = 264, .Tablet = true},
        ScreenCase{
            .Name = "ZeroDpiCountsAsATablet", .Width = 1080, .Height = 1920, .Dpi = 0, .Tablet = true}),
    TestSupport::CaseName());

} // namespace
