/*
 * Steps a small camera rig frame by frame and checks where the real camera ends up. The tests
 * change virtual cameras (priority, enabled state, follow and look-at targets, zoom); on a Step
 * the brain picks one of them and drives the real camera's position, rotation and orthographic
 * size, at once or eased over the blend time. The frame that first sees a change is time 0 of the
 * blend, so the middle of a 1 s blend is reached after 1 + 30 frames.
 */
#include "WorldTestSupport.h"

#include "engine/world/CameraBrain.h"
#include "engine/world/CameraZoomExtension.h"
#include "engine/world/Rotations.h"
#include "engine/world/VirtualCamera.h"
#include "support/CaseName.h"

#include <string>

namespace WorldTest
{
namespace
{

using Engine::CameraBrain;
using Engine::GameObject;
using Engine::VirtualCamera;

// A main camera with a brain blending over 1 s, and two virtual cameras: "home" (priority 10, at the
// origin, size 5) and "floor" (priority 5, at x = 10 turned 90° about y, size 10).
class CameraRigTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // Starts away from both virtual cameras, at y = 50, so a test that finds the camera at the
        // origin knows the brain moved it.
        camera = &MakeCamera("Main", {0, 50, 0}, {}, true);
        brain = camera->gameObject().AddComponent<CameraBrain>();
        brain->SetDefaultBlendTime(1.0f);
        // The order matters: floor is activated after home, and the test of equal priorities
        // counts on that for its first tie.
        home = &MakeVirtual("home", 10, {0, 0, 0}, {}, 5.0f);
        floor = &MakeVirtual("floor", 5, {10, 0, 0}, {0, 90, 0}, 10.0f);
    }

    // Makes a new object per call and returns the component on it. The angles are Euler degrees;
    // the lens starts from its defaults and has just its orthographic size changed.
    static VirtualCamera& MakeVirtual(const std::string& _name, int _priority, Vector3 _position,
                                      Vector3 _euler, float _size)
    {
        GameObject* object = GameObject::Create(_name);
        object->transform().localPosition = _position;
        object->transform().localRotation = Quaternion::Euler(_euler);
        auto* virtualCamera = object->AddComponent<VirtualCamera>();
        virtualCamera->SetPriority(_priority);
        Engine::LensSettings lens;
        lens.orthographicSize = _size;
        virtualCamera->SetLens(lens);
        return *virtualCamera;
    }

    Vector3 CameraPosition() const { return camera->transform().position(); }

    // Filled anew by SetUp for each test; plain pointers that the fixture does not delete.
    Engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* home = nullptr;
    VirtualCamera* floor = nullptr;
};

// The blend time is 1 s, yet the first pick has no earlier virtual camera to blend from, so one
// frame lands on home.
TEST_F(CameraRigTest, FirstPickCutsToTheHighestPriority)
{
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), home);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, 0}));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

TEST_F(CameraRigTest, AHigherPriorityBlendsInOverTheBlendTime)
{
    Step();
    floor->SetPriority(20);
    struct Sample
    {
        int frames; // after the frame that sees the change
        float x;
        float yaw;
        float size;
        bool blending;
    };
    // Eased: 3t² − 2t³ of 0, 0.25, 0.5, 0.75, 1.
    const Sample samples[] = {
        {.frames = 0, .x = 0.0f, .yaw = 0.0f, .size = 5.0f, .blending = true},
        {.frames = 15, .x = 1.5625f, .yaw = 14.0625f, .size = 5.78125f, .blending = true},
        {.frames = 15, .x = 5.0f, .yaw = 45.0f, .size = 7.5f, .blending = true},
        {.frames = 15, .x = 8.4375f, .yaw = 75.9375f, .size = 9.21875f, .blending = true},
        {.frames = 15, .x = 10.0f, .yaw = 90.0f, .size = 10.0f, .blending = false},
        {.frames = 30, .x = 10.0f, .yaw = 90.0f, .size = 10.0f, .blending = false},
    };
    // Starts the blend at t = 0: floor is already the active virtual camera while the real camera
    // still stands at home's pose. The samples step on from here and their frames add up, so the
    // third one is 15 + 15 = 30 frames in, at t = 0.5.
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), floor);
    for (const Sample& sample : samples)
    {
        Step(sample.frames);
        SCOPED_TRACE(::testing::Message() << "x " << sample.x);
        EXPECT_TRUE(Near(CameraPosition(), {sample.x, 0, 0}));
        // The angle to identity equals the yaw, as home is not rotated and floor turns about y
        // alone. At t = 0.25 the eased share is 0.15625, so the yaw is 90 × 0.15625 = 14.0625.
        EXPECT_NEAR(Engine::Angle(camera->transform().rotation(), Quaternion::identity()), sample.yaw, 0.05f);
        EXPECT_NEAR(camera->orthographicSize(), sample.size, 1e-3f);
        EXPECT_EQ(brain->isBlending(), sample.blending);
    }
}

TEST_F(CameraRigTest, ABlendInterruptedHalfWayStartsFromWhereTheCameraIs)
{
    Step();
    floor->SetPriority(20);
    Step(31);
    ASSERT_TRUE(Near(CameraPosition(), {5, 0, 0}));
    floor->SetPriority(0);
    // The blend back starts at the pose reached, x = 5, not at floor's x = 10. It takes a full
    // second again: 30 frames later x is 5 × 0.5 = 2.5.
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), home);
    EXPECT_TRUE(Near(CameraPosition(), {5, 0, 0}));
    Step(30);
    EXPECT_TRUE(Near(CameraPosition(), {2.5f, 0, 0}));
    Step(30);
    EXPECT_TRUE(Near(CameraPosition(), {0, 0, 0}));
}

TEST_F(CameraRigTest, ZeroBlendTimeCuts)
{
    Step();
    brain->SetDefaultBlendTime(0.0f);
    floor->SetPriority(20);
    Step();
    EXPECT_FALSE(brain->isBlending());
    EXPECT_TRUE(Near(CameraPosition(), {10, 0, 0}));
}

TEST_F(CameraRigTest, EqualPrioritiesGoToTheLatestActivation)
{
    floor->SetPriority(10);
    brain->SetDefaultBlendTime(0.0f);
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), floor);
    // Switching off and on counts as a new activation even with no Step in between, for the
    // component here and for the whole object below.
    home->SetEnabled(false);
    home->SetEnabled(true);
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), home);
    floor->gameObject().SetActive(false);
    floor->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), floor);
    EXPECT_EQ(VirtualCamera::HighestPriority(), floor);
}

TEST_F(CameraRigTest, DeactivatingTheLiveCameraBlendsBackAndNoneLeavesTheCamera)
{
    Step();
    home->gameObject().SetActive(false);
    // One frame to start the blend and 60 to finish it.
    Step(61);
    EXPECT_EQ(brain->activeVirtualCamera(), floor);
    EXPECT_TRUE(Near(CameraPosition(), {10, 0, 0}));
    floor->SetEnabled(false);
    // Moved by hand once no virtual camera is left: the brain has nothing to pick and must not
    // write to the transform.
    camera->transform().localPosition = {7, 7, 7};
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    EXPECT_TRUE(Near(CameraPosition(), {7, 7, 7}));
}

TEST_F(CameraRigTest, BlendsCountScaledTimeUnlessToldNotTo)
{
    Step();
    Engine::Time::SetTimeScale(0.5f);
    floor->SetPriority(20);
    // The 30 frames after the start last 0.5 s, but count as 0.25 s at half scale, which eases to
    // x = 1.5625.
    Step(31);
    EXPECT_TRUE(Near(CameraPosition(), {1.5625f, 0, 0}));
    brain->SetIgnoreTimeScale(true);
    Step(30); // 0.25 s scaled before + 0.5 s unscaled = 0.75 s
    EXPECT_TRUE(Near(CameraPosition(), {8.4375f, 0, 0}));
    // The scale is set by a static call, not on the rig, so it is put back here.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraRigTest, FollowKeepsTheOffsetWithDamping)
{
    GameObject* target = GameObject::Create("PanTarget");
    target->transform().localPosition = {1, 0, 2};
    home->SetFollow(target);
    home->SetFollowOffset({0, 10, -10});
    Step();
    EXPECT_TRUE(Near(CameraPosition(), {1, 10, -8}));

    target->transform().localPosition = {6, 0, 2};
    // Without damping the camera covers the 5 units in a single frame.
    Step();
    EXPECT_TRUE(Near(CameraPosition(), {6, 10, -8}));

    // A damping of 1 leaves 1% of the distance after 1 s: 10 units shrink to 1 after 30 frames and
    // to 0.1 after 60.
    home->SetFollowDamping(1.0f);
    target->transform().localPosition = {16, 0, 2};
    Step(30);
    const float halfWay = Vector3::Distance(CameraPosition(), {16, 10, -8});
    EXPECT_NEAR(halfWay, 1.0f, 0.01f); // 10 × 1% ^ 0.5
    Step(30);
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), {16, 10, -8}), 0.1f, 0.002f);
}

TEST_F(CameraRigTest, LookAtTurnsTheCameraToTheTarget)
{
    GameObject* target = GameObject::Create("Desk");
    target->transform().localPosition = {0, 0, 0};
    home->transform().localPosition = {0, 10, -10};
    home->SetLookAt(target);
    Step();
    EXPECT_TRUE(Near(camera->transform().forward(), Vector3(0, -1, 1).normalized()));
    // The look direction alone would allow any roll; these two checks pin the camera upright and
    // level.
    EXPECT_GT(camera->transform().up().y, 0.0f);
    EXPECT_NEAR(camera->transform().right().y, 0.0f, 1e-5f);
}

// A follow target inside the cloned hierarchy is mapped to its copy, so the clone does not trail
// the original's anchor.
TEST_F(CameraRigTest, ClonedVirtualCameraFollowsItsOwnCopyOfTheTarget)
{
    GameObject* rig = GameObject::Create("Rig");
    GameObject* anchor = GameObject::Create("Anchor", rig);
    auto* original = rig->AddComponent<VirtualCamera>();
    original->SetFollow(anchor);
    GameObject* clone = GameObject::Instantiate(*rig);
    EXPECT_EQ(clone->GetComponent<VirtualCamera>()->follow(), clone->GetChild(0));
}

// The expected size is factor × sizePerZoom held within min..max: 70 × 0.1 = 7 is cut to 6. With
// min above max, min wins: 5 in the range 8..2 gives 8.
struct ZoomCase
{
    const char* name;
    float factor;
    float sizePerZoom = 0.1f;
    float min = 1;
    float max;
    float expectedSize;
};

using TestSupport::PrintTo;

class CameraZoomTest : public CameraRigTest, public ::testing::WithParamInterface<ZoomCase>
{
};

TEST_P(CameraZoomTest, ZoomFactorDrivesTheOrthographicSize)
{
    const ZoomCase& c = GetParam();
    auto* zoom = home->gameObject().AddComponent<Engine::CameraZoomExtension>();
    zoom->SetZoomFactor(c.factor);
    zoom->SetOrthographicSizePerZoom(c.sizePerZoom);
    zoom->SetOrthographicSizeRange(c.min, c.max);
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), c.expectedSize);
    // The lens size of 5 comes back, so the extension overrides the result without writing into
    // the lens.
    zoom->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Zoom, CameraZoomTest,
    ::testing::Values(
        ZoomCase{.name = "Default", .factor = 50, .max = 10, .expectedSize = 5.0f},
        ZoomCase{.name = "ZoomedIn", .factor = 10, .max = 10, .expectedSize = 1.0f},
        ZoomCase{.name = "HeldAtTheMaximum", .factor = 70, .max = 6, .expectedSize = 6.0f},
        ZoomCase{.name = "HeldAtTheMinimum", .factor = 5, .max = 6, .expectedSize = 1.0f},
        ZoomCase{.name = "InvertedRangeIsRaised", .factor = 50, .min = 8, .max = 2, .expectedSize = 8.0f}),
    TestSupport::CaseName());

} // namespace
} // namespace WorldTest
