/*
 * Paints boxes through the camera into a small offscreen picture and compares single pixels with
 * colours worked out from the same lighting function. The fixture sets up the camera, Box() adds
 * objects, and Paint() runs one frame before rendering, so the boxes must exist before Paint() is
 * called. The pixel ranges in the tests follow from the fixture's scale and hold only for its
 * screen and camera size.
 */
#include "SdlTestSupport.h"

#include "engine_sdl/SdlOffscreen.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/WorldDrawList.h"
#include "engine/world/WorldLight.h"

#include <gtest/gtest.h>

namespace
{

using namespace Engine;
using EngineSdlTests::ExpectPixels;
using EngineSdlTests::Quad;

constexpr int kWidth = 120;
constexpr int kHeight = 200;
constexpr UI::Color kRed{1, 0, 0, 1};
constexpr UI::Color kBlue{0, 0, 1, 1};
constexpr UI::Color kGreen{0, 1, 0, 1};
constexpr UI::Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

// The camera looks along +z, so the box face it sees has the normal -forward; that face's shaded
// colour is the expected one.
Rgba8 FrontOf(const UI::Color& _color)
{
    return Rgba8::From(WorldLight::Shade(_color, -Vector3::forward()));
}

// Seen from the front by an orthographic camera at 20 pixels a unit; the screen centre is (60, 100).
class WorldPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameLoop::Reset();
        Screen::SetSize(kWidth, kHeight);
        GameObject* go = GameObject::Create("Camera");
        go->transform().localPosition = {0, 0, -10};
        Camera& camera = *go->AddComponent<Camera>();
        camera.SetOrthographic(true);
        // Half the visible height: 10 units over 200 pixels give 20 pixels a unit, and the 120
        // pixels of width show 6 units.
        camera.SetOrthographicSize(5);
        camera.SetClearColor(kClear);
    }
    void TearDown() override
    {
        FrameLoop::Reset();
        // The screen size outlives the test, so it is put back for those that follow.
        Screen::SetSize(540, 960);
    }

    static void Box(const char* _name, Vector3 _position, Vector3 _scale, UI::Color _color)
    {
        GameObject* go = GameObject::Create(_name);
        go->transform().localPosition = _position;
        go->transform().localScale = _scale;
        go->AddComponent<MeshRenderer>(ePrimitiveType::Box, Material{_name, _color, true});
    }

    RgbaImage Paint(const std::vector<UI::DrawList>& _lists = {})
    {
        // The frame has to run first: the world draw list read below is the one it leaves behind.
        FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
        m_Offscreen.Render(CurrentWorldDrawList(), _lists);
        return m_Offscreen.Pixels();
    }

    SdlOffscreen m_Offscreen{kWidth, kHeight, EngineSdlTests::Fonts()};
};

TEST_F(WorldPaint, TheNearBoxCoversTheFarOneOnTheCamerasClearColour)
{
    ASSERT_TRUE(m_Offscreen.IsOpen()) << m_Offscreen.error();
    // Created before the far box, so painting in creation order would leave red at (80, 100) and
    // fail.
    Box("Near", {1, 0, 0}, {2, 2, 2}, kBlue); // x 60..100, y 80..120
    Box("Far", {0, 0, 5}, {4, 4, 1}, kRed);   // x 20..100, y 60..140
    ExpectPixels(Paint(),
                 {{80, 100, FrontOf(kBlue), "near box"},
                  {61, 81, FrontOf(kBlue), "near box corner"},
                  {58, 100, FrontOf(kRed), "far box left of the near one"},
                  {80, 125, FrontOf(kRed), "far box above the near one"},
                  {10, 100, Rgba8::From(kClear), "clear colour"},
                  {60, 150, Rgba8::From(kClear), "clear colour"}},
                 1);
}

TEST_F(WorldPaint, CanvasesArePaintedOverTheWorld)
{
    Box("Box", {0, 0, 0}, {4, 4, 4}, kBlue); // x 20..100, y 60..140
    UI::DrawList overlay;
    overlay.commands = {Quad({50, 90, 20, 20}, kGreen)};
    ExpectPixels(Paint({overlay}),
                 {{60, 100, Rgba8::From(kGreen), "canvas"},
                  {40, 100, FrontOf(kBlue), "world beside the canvas"},
                  {10, 100, Rgba8::From(kClear), "clear colour"}},
                 1);

    // The whole current frame, world and canvases, in one call.
    m_Offscreen.RenderCurrentFrame();
    // The overlay was handed to Paint() and is no canvas of the scene, so the pixel that was green
    // shows the box again.
    ExpectPixels(m_Offscreen.Pixels(), {{60, 100, FrontOf(kBlue), "no canvas this time"}}, 1);
}

} // namespace
