/*
 * Checks the conversion from screen pixels to a rect's local space and back, for overlay, scaled
 * and camera canvases, and for a canvas placed freely in the world. The table test builds a
 * canvas, forces an update so that scale and size are in place, then converts a point, tests
 * containment and projects the result back to the screen. The world-canvas test also covers rays
 * that never hit the plane.
 */
#include "support/CaseName.h"
#include "support/CoreTestSupport.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransformUtility.h"

namespace CoreUi
{
namespace
{

enum class eCanvasKind
{
    Overlay,       // 1080×1920 screen, factor 1
    ScaledOverlay, // 540×960 screen, reference 1080×1920 → factor 0.5
    Camera,        // orthographic camera canvas over 1080×1920
};

struct PointCase
{
    const char* name;
    eCanvasKind kind;
    // The target's centre maps to (0, 0). Unscaled it is at 540 + 100 = 640, 960, so (541, 911)
    // gives (-99, -49). At factor 0.5 it is at 270 + 100 × 0.5 = 320, 480, and an x of 360 gives
    // (360 - 320) / 0.5 = 80.
    Vector2 screen;
    // Separate from the conversion, which still succeeds and yields a local point when the screen
    // point is outside the rect.
    bool inside;
    Vector2 local;
};

using TestSupport::PrintTo;

// The target: a 200×100 rect centred, anchored at (100, 0) from the canvas centre. Overlay and camera
// canvases map the same screen points to the same local points.
const PointCase kPointCases[] = {
    {.name = "OverlayCentre",
     .kind = eCanvasKind::Overlay,
     .screen = {640, 960},
     .inside = true,
     .local = {0, 0}},
    {.name = "OverlayInsideCorner",
     .kind = eCanvasKind::Overlay,
     .screen = {541, 911},
     .inside = true,
     .local = {-99, -49}},
    {.name = "OverlayRightOfRect",
     .kind = eCanvasKind::Overlay,
     .screen = {741, 960},
     .inside = false,
     .local = {101, 0}},
    {.name = "OverlayBelowRect",
     .kind = eCanvasKind::Overlay,
     .screen = {640, 900},
     .inside = false,
     .local = {0, -60}},
    {.name = "ScaledCentre",
     .kind = eCanvasKind::ScaledOverlay,
     .screen = {320, 480},
     .inside = true,
     .local = {0, 0}},
    {.name = "ScaledOffset",
     .kind = eCanvasKind::ScaledOverlay,
     .screen = {360, 490},
     .inside = true,
     .local = {80, 20}},
    {.name = "ScaledOutside",
     .kind = eCanvasKind::ScaledOverlay,
     .screen = {372, 480},
     .inside = false,
     .local = {104, 0}},
    {.name = "CameraCentre",
     .kind = eCanvasKind::Camera,
     .screen = {640, 960},
     .inside = true,
     .local = {0, 0}},
    {.name = "CameraInside",
     .kind = eCanvasKind::Camera,
     .screen = {700, 1000},
     .inside = true,
     .local = {60, 40}},
    {.name = "CameraOutside",
     .kind = eCanvasKind::Camera,
     .screen = {500, 960},
     .inside = false,
     .local = {-140, 0}},
};

class CoreScreenPoint : public UiTest, public ::testing::WithParamInterface<PointCase>
{
protected:
    // The canvas is given this object's address. As a fixture member it is still alive while
    // TearDown runs, which a local in the test body would not be.
    OrthographicCanvasCamera m_Camera;
};

TEST_P(CoreScreenPoint, ScreenToLocalAndContainment)
{
    const PointCase& c = GetParam();
    if (c.kind == eCanvasKind::ScaledOverlay)
        Screen::SetSize(540, 960);
    // Away from the origin on purpose: the expected local points equal the overlay ones only if
    // the camera's position cancels out.
    m_Camera.cameraPosition = {3, 4, -10};
    m_Camera.orthographicSize = 5;

    RectTransform& root = RectTransform::CreateObject("Canvas");
    Canvas& canvas = *root.gameObject().AddComponent<Canvas>();
    root.gameObject().AddComponent<CanvasScaler>();
    if (c.kind == eCanvasKind::Camera)
    {
        canvas.SetRenderMode(eRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&m_Camera);
    }
    RectTransform& target =
        MakeRect(root.gameObject(), "Target", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 0});
    // The canvas scale and root size must be worked out before a point is converted, and no frame
    // has run yet.
    Canvas::ForceUpdateCanvases();

    // Null for the overlay kinds, and passed on as it is: the utility calls then work without a
    // camera.
    const ICanvasCamera* camera = canvas.eventCamera();
    EXPECT_EQ(camera != nullptr, c.kind == eCanvasKind::Camera);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(target, c.screen, camera, local));
    ExpectNear(local, c.local, "local point");
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(target, c.screen, camera), c.inside);

    // And back: the local point projects onto the screen point.
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, target.TransformPoint(local));
    ExpectNear(screen, c.screen, "projected back");
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreScreenPoint, ::testing::ValuesIn(kPointCases), TestSupport::CaseName());

using CoreWorldCanvas = UiTest;

TEST_F(CoreWorldCanvas, ScreenPointsLandOnTheCanvasPlaneOrNowhere)
{
    OrthographicCanvasCamera camera; // at the origin looking along +z, 192 px per unit on 1080×1920
    RectTransform& root = RectTransform::CreateObject("World");
    Canvas& canvas = *root.gameObject().AddComponent<Canvas>();
    canvas.SetRenderMode(eRenderMode::WorldSpace);
    canvas.SetWorldCamera(&camera);
    root.SetSizeDelta({400, 200});
    root.transform().localPosition = {1, 0, 5};
    root.transform().localScale = {0.01f, 0.01f, 0.01f};
    Canvas::ForceUpdateCanvases();

    Vector2 local;
    // 1.5 × 192 px right of the centre is world x = 1.5. The canvas has its origin at x = 1 and
    // scale 0.01, so the local x is (1.5 - 1) / 0.01 = 50.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {540 + 1.5f * 192, 960},
                                                                         &camera, local));
    ExpectNear(local, {50, 0}, "local on the world canvas");

    // Behind the camera: no hit.
    root.transform().localPosition = {1, 0, -5};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {540, 960}, &camera, local));

    // Seen edge-on: the ray never meets the plane.
    root.transform().localPosition = {1, 0, 5};
    // Turned 90 degrees about y, the canvas plane contains the camera's z direction, so the ray
    // runs parallel to it. Containment must then be false as well.
    root.transform().localRotation = Quaternion::Euler({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {540, 960}, &camera, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(root, {540, 960}, &camera));
}

} // namespace
} // namespace CoreUi
