/*
 * Checks the camera's conversions between screen, viewport and world, for orthographic and
 * perspective projection, and how cameras are chosen, masked, cloned and destroyed. Screen points
 * are pixels counted from the bottom left corner, with the depth along the camera's forward axis
 * as z. The parameterized tests send points through a conversion and back over several poses, so
 * they catch pairs that disagree; the single tests compare with values worked out by hand, which
 * also catches two directions that are wrong in the same way. A plane test at the end needs no
 * world.
 */
#include "WorldTestSupport.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/world/Plane.h"
#include "support/CaseName.h"

#include <cmath>
#include <ostream>

namespace WorldTest
{
namespace
{

// One camera setup. The projection decides how sizeOrFov is read: half the visible height in world
// units, or the vertical angle in degrees.
struct CameraPose
{
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    float sizeOrFov; // orthographic size or field of view
};

using TestSupport::PrintTo;

class CameraRoundTrip : public WorldFixture, public ::testing::WithParamInterface<CameraPose>
{
protected:
    // Adds another camera to the world on each call, so a test calls it once and keeps the
    // reference.
    Engine::Camera& Make()
    {
        const CameraPose& pose = GetParam();
        Engine::Camera& camera = MakeCamera("Camera", pose.position, pose.euler, pose.orthographic);
        if (pose.orthographic)
            camera.SetOrthographicSize(pose.sizeOrFov);
        else
            camera.SetFieldOfView(pose.sizeOrFov);
        return camera;
    }
};

// Screen points across the screen, corners included, at several depths.
constexpr Vector3 kScreenPoints[] = {
    {270, 480, 10}, {0, 0, 1}, {540, 960, 25}, {13.5f, 900, 3.25f}, {500, 20, 60}, {270, 0, 0.5f},
};

TEST_P(CameraRoundTrip, ScreenToWorldAndBack)
{
    const Engine::Camera& camera = Make();
    for (const Vector3& screen : kScreenPoints)
    {
        const Vector3 world = camera.ScreenToWorldPoint(screen);
        // The tolerance is in pixels here and in world units below, hence the looser value.
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(world), screen, 2e-2f)) << "screen " << screen;
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), world, 2e-3f)) << "screen " << screen;
    }
}

TEST_P(CameraRoundTrip, RayThroughAScreenPointProjectsBackOntoIt)
{
    const Engine::Camera& camera = Make();
    for (const Vector3& screen : kScreenPoints)
    {
        const Engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        // Unit length makes GetPoint(along) a distance in world units, and the dot product further
        // down relies on it too.
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane, in front of the camera.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane(), 1e-3f);
        // Distance 0 is the ray's origin on the near plane. In perspective the points differ in
        // depth yet must all fall on the same pixel.
        for (float along : {0.0f, 5.0f, 40.0f})
        {
            const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(along));
            EXPECT_TRUE(Near(Vector2{back.x, back.y}, Vector2{screen.x, screen.y}, 3e-2f))
                << "screen " << screen << " at " << along;
        }
        // The point the screen point names at its depth lies on that ray.
        const Vector3 world = camera.ScreenToWorldPoint(screen);
        // With a unit direction the dot product is the signed distance from the origin to the
        // point of the ray's line nearest to world. If world is off the line, the two points
        // differ and the check fails.
        const Vector3 onRay = ray.GetPoint(Vector3::Dot(world - ray.origin, ray.direction));
        EXPECT_TRUE(Near(onRay, world, 2e-3f)) << "screen " << screen;
    }
}

// Each projection is tried unrotated at the origin, where mistakes in the rotation stay hidden,
// and then moved and turned. OrthoRolled and PerspectiveWide also have a third angle, so that the
// screen's axes are tilted against the world's.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(CameraPose{.name = "OrthoAtOrigin",
                                                      .orthographic = true,
                                                      .position = {0, 0, 0},
                                                      .euler = {0, 0, 0},
                                                      .sizeOrFov = 5.0f},
                                           CameraPose{.name = "OrthoIsometric",
                                                      .orthographic = true,
                                                      .position = {-12, 18, -12},
                                                      .euler = {35, 45, 0},
                                                      .sizeOrFov = 7.5f},
                                           CameraPose{.name = "OrthoRolled",
                                                      .orthographic = true,
                                                      .position = {3, 1, 2},
                                                      .euler = {10, 200, 30},
                                                      .sizeOrFov = 2.0f},
                                           CameraPose{.name = "PerspectiveAtOrigin",
                                                      .orthographic = false,
                                                      .position = {0, 0, 0},
                                                      .euler = {0, 0, 0},
                                                      .sizeOrFov = 60.0f},
                                           CameraPose{.name = "PerspectiveDown",
                                                      .orthographic = false,
                                                      .position = {4, 30, -8},
                                                      .euler = {60, -20, 0},
                                                      .sizeOrFov = 40.0f},
                                           CameraPose{.name = "PerspectiveWide",
                                                      .orthographic = false,
                                                      .position = {0, 2, 0},
                                                      .euler = {-15, 120, 5},
                                                      .sizeOrFov = 100.0f}),
                         TestSupport::CaseName());

// Adds nothing to the world fixture; TEST_F takes the suite's name from the class.
class CameraTest : public WorldFixture
{
};

TEST_F(CameraTest, OrthographicScreenEdgesSpanTheSize)
{
    Engine::Camera& camera = MakeCamera("Camera", {1, 2, -10}, {0, 0, 0}, true);
    camera.SetOrthographicSize(4.0f);
    // The size is half the height, so the half width is 4 × 540 / 960 = 2.25. The camera stands at
    // z = -10, which puts depth 10 at z = 0 and the top edge at y = 2 + 4 = 6.
    const float halfWidth = 4.0f * kScreenWidth / kScreenHeight;
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({270, 480, 10}), {1, 2, 0}));
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({540, 960, 10}), {1 + halfWidth, 6, 0}));
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({0, 0, 10}), {1 - halfWidth, -2, 0}));
    // Orthographic rays are parallel, whatever the screen point.
    EXPECT_TRUE(Near(camera.ScreenPointToRay({0, 0}).direction, {0, 0, 1}));
    // The opposite corner gives the same direction; just the origin of the ray moves with the
    // screen point.
    EXPECT_TRUE(Near(camera.ScreenPointToRay({540, 960}).direction, {0, 0, 1}));
    // Depth does not change an orthographic projection.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({1, 6, 100}), {270, 960, 110}));
}

TEST_F(CameraTest, PerspectiveEdgesFollowTheFieldOfView)
{
    Engine::Camera& camera = MakeCamera("Camera", {0, 0, 0}, {0, 0, 0}, false);
    camera.SetFieldOfView(90.0f);
    // tan(45°) = 1: the top edge at depth d is d above the axis.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 3, 3}), {270, 960, 3}));
    // At depth 20 the half height is 20, so y = -10 is half way from the centre to the bottom
    // edge: 480 - 240 = 240.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, -10, 20}), {270, 240, 20}));
    const Engine::Ray corner = camera.ScreenPointToRay({540, 960});
    // The field of view is vertical, so the width follows from the aspect: the corner at depth 1
    // is (0.5625, 1, 1) before it is normalized.
    const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
    EXPECT_TRUE(Near(corner.direction, Vector3(aspect, 1, 1).normalized()));
    // Points behind the camera report a negative depth.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
}

// Viewport coordinates run from 0 to 1 over the screen, so (0.25, 0.75) is the pixel (0.25 × 540,
// 0.75 × 960) = (135, 720).
TEST_F(CameraTest, ViewportRaysMatchScreenRays)
{
    Engine::Camera& camera = MakeCamera("Camera", {2, 5, -3}, {20, 30, 0}, false);
    const Engine::Ray byViewport = camera.ViewportPointToRay({0.25f, 0.75f});
    const Engine::Ray byScreen = camera.ScreenPointToRay({135, 720});
    EXPECT_TRUE(Near(byViewport.origin, byScreen.origin));
    EXPECT_TRUE(Near(byViewport.direction, byScreen.direction));
    EXPECT_TRUE(Near(camera.ViewportPointToRay({0.5f, 0.5f}).direction, camera.transform().forward()));
}

TEST_F(CameraTest, PixelSizeFollowsTheScreen)
{
    Engine::Camera& camera = MakeCamera("Camera", {}, {}, true);
    Engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
    // The camera was made before the resize, so it must read the screen's size at the time of the
    // call. A point at y = 5 lands on the new top edge, 1920.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 5, 1}), {540, 1920, 1}));
    // A screen without pixels would mean dividing by zero. The aspect falls back to 1 and the
    // conversion must still give finite numbers.
    Engine::Screen::SetSize(0, 0);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    const Vector3 world = camera.ScreenToWorldPoint({0, 0, 1});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

// Covers the order of choice step by step. A tagged camera wins over an earlier one, but just
// while its object is active; a disabled camera is passed over, and with none left the result is
// null.
TEST_F(CameraTest, MainPrefersTheTaggedCameraThenTheFirstEnabled)
{
    EXPECT_EQ(Engine::Camera::main(), nullptr);
    Engine::Camera& first = MakeCamera("First", {}, {}, true);
    Engine::Camera& second = MakeCamera("Second", {}, {}, true);
    EXPECT_EQ(Engine::Camera::main(), &first);
    second.SetTaggedMain(true);
    EXPECT_EQ(Engine::Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Engine::Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Engine::Camera::main(), nullptr);
    // The tag survives the time its object was inactive, so second is main again without being
    // tagged anew.
    second.gameObject().SetActive(true);
    EXPECT_EQ(Engine::Camera::main(), &second);
}

TEST_F(CameraTest, CullingMaskNamesTheDrawnLayers)
{
    Engine::Camera& camera = MakeCamera("Camera", {}, {}, true);
    EXPECT_TRUE(camera.DrawsLayer(Engine::Layers::UI));
    // The mask has one bit per layer, so this leaves Ground alone and drops Default.
    camera.SetCullingMask(1u << Engine::Layers::Ground);
    EXPECT_TRUE(camera.DrawsLayer(Engine::Layers::Ground));
    EXPECT_FALSE(camera.DrawsLayer(Engine::Layers::Default));
    // Layers outside 0..31 have no bit in the mask. They must be answered with false before any
    // shift, as shifting a 32-bit value by -1 or 32 is undefined in C++.
    EXPECT_FALSE(camera.DrawsLayer(-1));
    EXPECT_FALSE(camera.DrawsLayer(32));
}

// The canvas sees the camera through an interface of the UI side. Both must give the same points
// and rays, or UI input would miss what is drawn.
TEST_F(CameraTest, CanvasCameraAgreesWithTheCamera)
{
    Engine::Camera& camera = MakeCamera("Camera", {3, 4, -5}, {10, 20, 0}, false);
    const Engine::UI::ICanvasCamera& adapter = camera.canvasCamera();
    const Vector3 world{1, 2, 6};
    EXPECT_TRUE(Near(adapter.WorldToScreenPoint(world), camera.WorldToScreenPoint(world)));
    const Engine::UI::Ray ray = adapter.ScreenPointToRay({100, 200});
    const Engine::Ray own = camera.ScreenPointToRay({100, 200});
    EXPECT_TRUE(Near(ray.origin, own.origin));
    EXPECT_TRUE(Near(ray.direction, own.direction));
    EXPECT_TRUE(Near(adapter.position(), {3, 4, -5}));
    EXPECT_TRUE(Near(adapter.rotation() * Vector3::forward(), camera.transform().forward()));
}

TEST_F(CameraTest, DestroyedCameraLeavesNoDanglingCanvasCamera)
{
    Engine::Camera& camera = MakeCamera("Camera", {}, {}, true);
    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas->SetRenderMode(Engine::UI::eRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera.canvasCamera());
    Engine::GameObject::Destroy(&camera.gameObject());
    // Checked before the next Step: the canvas has to let go as soon as the camera's object is
    // destroyed, since it was given a plain pointer. The Step afterwards runs a frame with the
    // canvas left without a camera.
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    Step();
}

// The clone copies the settings, but its adapter must be a new one bound to the clone. With a
// shared adapter the position would read (0, 0, 0) instead of (10, 0, 0).
TEST_F(CameraTest, ClonedCameraHasItsOwnCanvasCamera)
{
    Engine::Camera& camera = MakeCamera("Camera", {0, 0, 0}, {}, true);
    camera.SetOrthographicSize(3.0f);
    Engine::GameObject* clone =
        Engine::GameObject::Instantiate(camera.gameObject(), {10, 0, 0}, Quaternion::identity());
    auto* copy = clone->GetComponent<Engine::Camera>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->orthographicSize(), 3.0f);
    EXPECT_NE(&copy->canvasCamera(), &camera.canvasCamera());
    EXPECT_TRUE(Near(copy->canvasCamera().position(), {10, 0, 0}));
}

// Raycast returns true just for a hit in front, but writes enter in each case here: 10 - 2 = 8
// going down, a negative distance going up, and 0 for a ray parallel to the plane. A caller must
// therefore test the result and not enter alone.
TEST(PlaneTest, RaycastFindsTheCrossingInFrontOnly)
{
    const Engine::Plane ground(Vector3::up(), Vector3{0, 2, 0});
    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast({{0, 10, 0}, {0, -1, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_FALSE(ground.Raycast({{0, 10, 0}, {0, 1, 0}}, enter));
    EXPECT_LT(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast({{0, 10, 0}, {1, 0, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);
    // The distance is signed by the normal: y = -1 lies 3 below the plane at y = 2.
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, -1, 5}), -3.0f);
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({5, -1, 5}), {5, 2, 5}));
}

} // namespace
} // namespace WorldTest
