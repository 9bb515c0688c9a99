/*
 * Casts rays at box and sphere colliders and checks what they hit, where they enter and in which
 * order hits come back. The first part places one shape per case and compares the hit with a
 * distance and normal worked out by hand. The second lines up several colliders on one axis and
 * varies range, layer mask, trigger handling and enabled state. The last part goes through the
 * event system, where a touch becomes a ray from the camera and a hit becomes pointer events on
 * the object. Objects have to be in place before the query or Step that looks for them.
 */
#include "WorldTestSupport.h"

#include "engine/world/BoxCollider.h"
#include "engine/world/Physics.h"
#include "engine/world/PhysicsRaycaster.h"
#include "engine/world/SphereCollider.h"
#include "support/CaseName.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace WorldTest
{
namespace
{

using Engine::GameObject;
using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;

// One over the square root of 2, the size of each component of a unit vector halfway between two
// axes.
constexpr float kDiagonal = 0.70710678f;

enum class eShape
{
    Box,
    Sphere,
};

const Vector3 kOne{1, 1, 1};

// One placed shape, one ray and the expected hit. The defaults describe a unit box at the origin,
// so a case names only what differs from that.
struct ShapeCase
{
    const char* name;
    eShape shape = eShape::Box;
    Vector3 position{};
    Vector3 euler{};
    // The sign does not matter for a box: a scale of -2 still gives a half width of 1, so a ray
    // from x = -10 enters after 9 units. A sphere stays round and takes its largest component:
    // radius 0.5 under {1, 4, 2} becomes 2, so a ray from y = 10 enters after 8.
    Vector3 scale = kOne;
    // Given in the object's own space, so scale and rotation move it. With y scaled by 3, a centre
    // at 2 lies at 6 and the half height is 1.5; the top is at 7.5 and a ray from y = 20 enters
    // after 12.5. A sphere centre at {0, 0, 3} turned by 90 degrees about y lies at {3, 0, 0}.
    Vector3 center{};
    Vector3 size = kOne; // box size, or x = sphere radius
    // Optional parent placement (scale and rotation apply to the shape).
    std::optional<Vector3> parentPosition{};
    // Used only when parentPosition is set; without it the shape has no parent and both parent
    // values are ignored.
    Vector3 parentEuler{};
    Vector3 parentScale = kOne;
    Ray ray;
    // The limit is inclusive: a face 9.5 away is hit with 9.5 and missed with 9.49.
    float maxDistance = Physics::kInfinity;
    // When false, the distance and normal below are not looked at.
    bool hits;
    // Where the ray enters, when it hits.
    float distance = 0;
    Vector3 normal{};
};

using TestSupport::PrintTo;

// Returns the base type so that the test can compare it with the hit whatever the shape. For a
// sphere only the x of the size is read.
Engine::Collider& AddShape(GameObject& _object, eShape _shape, Vector3 _center, Vector3 _size)
{
    if (_shape == eShape::Box)
    {
        auto* box = _object.AddComponent<Engine::BoxCollider>();
        box->SetCenter(_center);
        box->SetSize(_size);
        return *box;
    }
    auto* sphere = _object.AddComponent<Engine::SphereCollider>();
    sphere->SetCenter(_center);
    sphere->SetRadius(_size.x);
    return *sphere;
}

class ShapeRaycast : public WorldFixture, public ::testing::WithParamInterface<ShapeCase>
{
};

// Builds the optional parent first, then the shape under it, so the position, rotation and scale
// of the shape are relative to that parent. Raycast and RaycastAll must agree on whether there is
// a hit.
TEST_P(ShapeRaycast, NearestEntryPointAndNormal)
{
    const ShapeCase& c = GetParam();
    GameObject* parent = nullptr;
    if (c.parentPosition)
    {
        parent = GameObject::Create("Parent");
        parent->transform().localPosition = *c.parentPosition;
        parent->transform().localRotation = Quaternion::Euler(c.parentEuler);
        parent->transform().localScale = c.parentScale;
    }
    GameObject* object = GameObject::Create("Shape", parent);
    object->transform().localPosition = c.position;
    object->transform().localRotation = Quaternion::Euler(c.euler);
    object->transform().localScale = c.scale;
    Engine::Collider& collider = AddShape(*object, c.shape, c.center, c.size);

    RaycastHit hit;
    // Asserted, since the fields of hit mean something only after a successful cast.
    ASSERT_EQ(Physics::Raycast(c.ray, c.maxDistance, Physics::kAllLayers, hit), c.hits);
    EXPECT_EQ(Physics::RaycastAll(c.ray, c.maxDistance).size(), c.hits ? 1u : 0u);
    if (!c.hits)
        return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_TRUE(Near(hit.normal, c.normal));
    // The point is compared with the expected distance along the ray, which ties the two together.
    // Distances are in world units even when the direction is given with another length, as {1, 0,
    // 1} is.
    EXPECT_TRUE(Near(hit.point, c.ray.GetPoint(c.distance)));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_EQ(hit.transform, &object->transform());
    EXPECT_EQ(hit.gameObject(), object);
}

// SphereGrazedOffCentre passes a unit sphere at x = 0.6, where the surface lies at z = -0.8, so
// the ray from z = -10 enters after 9.2 and the normal is {0.6, 0, -0.8}. BoxTurned45HitOnAFace
// starts 10 times the square root of 2 from the centre and meets a face half a unit before it. A
// ray that starts inside a shape does not hit that shape, because only entry points count.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRaycast,
    ::testing::Values(
        ShapeCase{.name = "UnitBoxFront",
                  .ray = Ray({0, 0, -10}, {0, 0, 1}),
                  .hits = true,
                  .distance = 9.5f,
                  .normal = {0, 0, -1}},
        ShapeCase{.name = "BoxScaledAlongX",
                  .scale = {2, 1, 1},
                  .ray = Ray({-10, 0, 0}, {1, 0, 0}),
                  .hits = true,
                  .distance = 9.0f,
                  .normal = {-1, 0, 0}},
        ShapeCase{.name = "BoxMirroredStillHasItsExtent",
                  .scale = {-2, 1, 1},
                  .ray = Ray({-10, 0, 0}, {1, 0, 0}),
                  .hits = true,
                  .distance = 9.0f,
                  .normal = {-1, 0, 0}},
        ShapeCase{.name = "LongBoxTurnedOntoZ",
                  .euler = {0, 90, 0},
                  .size = {4, 1, 1},
                  .ray = Ray({0, 0, -10}, {0, 0, 1}),
                  .hits = true,
                  .distance = 8.0f,
                  .normal = {0, 0, -1}},
        ShapeCase{.name = "LongBoxTurnedSeenFromTheSide",
                  .euler = {0, 90, 0},
                  .size = {4, 1, 1},
                  .ray = Ray({-10, 0, 0}, {1, 0, 0}),
                  .hits = true,
                  .distance = 9.5f,
                  .normal = {-1, 0, 0}},
        ShapeCase{.name = "BoxTurned45HitOnAFace",
                  .euler = {0, 45, 0},
                  .ray = Ray({-10, 0, -10}, {1, 0, 1}),
                  .hits = true,
                  .distance = 10.0f * std::sqrt(2.0f) - 0.5f,
                  .normal = {-kDiagonal, 0, -kDiagonal}},
        ShapeCase{.name = "BoxCentreScaledWithTheObject",
                  .position = {5, 0, 0},
                  .scale = {1, 3, 1},
                  .center = {0, 2, 0},
                  .ray = Ray({5, 20, 0}, {0, -1, 0}),
                  .hits = true,
                  .distance = 12.5f,
                  .normal = {0, 1, 0}},
        ShapeCase{.name = "BoxUnderATurnedScaledParent",
                  .parentPosition = Vector3{0, 0, 10},
                  .parentEuler = {0, 90, 0},
                  .parentScale = {2, 2, 2},
                  .ray = Ray({0, 0, 0}, {0, 0, 1}),
                  .hits = true,
                  .distance = 9.0f,
                  .normal = {0, 0, -1}},
        ShapeCase{.name = "BoxBeside", .ray = Ray({0.6f, 0, -10}, {0, 0, 1}), .hits = false},
        ShapeCase{.name = "BoxBehind", .ray = Ray({0, 0, -10}, {0, 0, -1}), .hits = false},
        ShapeCase{.name = "BoxParallelOutsideASlab", .ray = Ray({0, 2, -10}, {0, 0, 1}), .hits = false},
        ShapeCase{.name = "BoxJustBeyondTheRange",
                  .ray = Ray({0, 0, -10}, {0, 0, 1}),
                  .maxDistance = 9.49f,
                  .hits = false},
        ShapeCase{.name = "BoxAtTheRangeCounts",
                  .ray = Ray({0, 0, -10}, {0, 0, 1}),
                  .maxDistance = 9.5f,
                  .hits = true,
                  .distance = 9.5f,
                  .normal = {0, 0, -1}},
        ShapeCase{.name = "RayFromInsideABoxMissesIt", .ray = Ray({0, 0, 0}, {0, 0, 1}), .hits = false},
        ShapeCase{.name = "SphereFront",
                  .shape = eShape::Sphere,
                  .position = {0, 0, 5},
                  .size = {0.5f, 0, 0},
                  .ray = Ray({0, 0, 0}, {0, 0, 1}),
                  .hits = true,
                  .distance = 4.5f,
                  .normal = {0, 0, -1}},
        ShapeCase{.name = "SphereTakesTheLargestScale",
                  .shape = eShape::Sphere,
                  .scale = {1, 4, 2},
                  .size = {0.5f, 0, 0},
                  .ray = Ray({0, 10, 0}, {0, -1, 0}),
                  .hits = true,
                  .distance = 8.0f,
                  .normal = {0, 1, 0}},
        ShapeCase{.name = "SphereCentreTurnsWithTheObject",
                  .shape = eShape::Sphere,
                  .euler = {0, 90, 0},
                  .center = {0, 0, 3},
                  .size = {0.5f, 0, 0},
                  .ray = Ray({3, 10, 0}, {0, -1, 0}),
                  .hits = true,
                  .distance = 9.5f,
                  .normal = {0, 1, 0}},
        ShapeCase{.name = "SphereGrazedOffCentre",
                  .shape = eShape::Sphere,
                  .size = {1, 0, 0},
                  .ray = Ray({0.6f, 0, -10}, {0, 0, 1}),
                  .hits = true,
                  .distance = 9.2f,
                  .normal = {0.6f, 0, -0.8f}},
        ShapeCase{.name = "SphereMissed",
                  .shape = eShape::Sphere,
                  .size = {1, 0, 0},
                  .ray = Ray({1.01f, 0, -10}, {0, 0, 1}),
                  .hits = false},
        ShapeCase{.name = "RayFromInsideASphereMissesIt",
                  .shape = eShape::Sphere,
                  .size = {1, 0, 0},
                  .ray = Ray({0.2f, 0, 0}, {0, 0, 1}),
                  .hits = false}),
    TestSupport::CaseName());

// Colliders along the +z axis from the origin.
class PhysicsScene : public WorldFixture
{
protected:
    // The collider keeps its default size, so tests place objects several units apart, or at the
    // same spot when they want a tie.
    Engine::Collider& Box(const std::string& _name, float _z, int _layer = Engine::Layers::Default)
    {
        GameObject* object = GameObject::Create(_name);
        object->transform().localPosition = {0, 0, _z};
        object->SetLayer(_layer);
        return *object->AddComponent<Engine::BoxCollider>();
    }
    Engine::Collider& Sphere(const std::string& _name, float _z, int _layer = Engine::Layers::Default)
    {
        GameObject* object = GameObject::Create(_name);
        object->transform().localPosition = {0, 0, _z};
        object->SetLayer(_layer);
        return *object->AddComponent<Engine::SphereCollider>();
    }

    // Keeps the order RaycastAll returns, so a test can check sorting and filtering in one
    // comparison.
    static std::vector<std::string>
    NamesAlong(float _maxDistance = Physics::kInfinity, std::uint32_t _mask = Physics::kAllLayers,
               Engine::eTriggerQuery _triggers = Engine::eTriggerQuery::Collide)
    {
        std::vector<std::string> names;
        for (const RaycastHit& hit : Physics::RaycastAll(kAxis, _maxDistance, _mask, _triggers))
            names.push_back(hit.gameObject()->name);
        return names;
    }
    // A miss becomes "none", so hit is read only after a successful cast and a test can compare
    // one string in both cases.
    static std::string Nearest(std::uint32_t _mask, float _maxDistance = Physics::kInfinity)
    {
        RaycastHit hit;
        return Physics::Raycast(kAxis, _maxDistance, _mask, hit) ? hit.gameObject()->name
                                                                 : std::string("none");
    }

    // Starts at the origin, so the z given to Box or Sphere is the distance to the centre of the
    // collider, and a negative z puts it behind the ray.
    static inline const Ray kAxis{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(PhysicsScene, RaycastAllSortsByDistanceWhateverTheEnableOrder)
{
    // Created out of order on purpose: neither creation order nor its reverse gives the expected
    // result.
    Sphere("far", 30);
    Box("near", 5);
    Sphere("middle", 12);
    Box("behind", -8);
    EXPECT_THAT(NamesAlong(), ::testing::ElementsAre("near", "middle", "far"));
    // A range of 20 drops the sphere at 30 and keeps the order of the rest.
    EXPECT_THAT(NamesAlong(20.0f), ::testing::ElementsAre("near", "middle"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAxis, hit));
    EXPECT_EQ(hit.gameObject()->name, "near");
}

// Ties go to the collider that was enabled first, and the single nearest hit has to follow the
// same rule as the full list.
TEST_F(PhysicsScene, EqualDistancesKeepTheEnableOrder)
{
    Engine::Collider& second = Box("second", 5);
    Box("first", 5);
    // Turning it off and on again moves it behind the other box, although it was created first.
    // The names describe the order after this step.
    second.SetEnabled(false);
    second.SetEnabled(true);
    EXPECT_THAT(NamesAlong(), ::testing::ElementsAre("first", "second"));
    EXPECT_EQ(Nearest(Physics::kAllLayers), "first");
}

TEST_F(PhysicsScene, LayerMasksChooseTheColliders)
{
    Box("ground", 5, Engine::Layers::Ground);
    Sphere("guest", 10);
    Box("desk", 15, 3);
    const std::uint32_t ground = Physics::LayerBit(Engine::Layers::Ground);
    const std::uint32_t guests = Physics::LayerBit(Engine::Layers::Default);
    const std::uint32_t desks = Physics::LayerBit(3);
    EXPECT_EQ(Nearest(Physics::kAllLayers), "ground");
    // The ground box is nearer but not in the mask, so it neither hits nor blocks what lies behind
    // it.
    EXPECT_EQ(Nearest(guests | desks), "guest");
    EXPECT_EQ(Nearest(desks), "desk");
    EXPECT_EQ(Nearest(0), "none");
    // The desk is in the mask, but its centre is at 15 and the range ends before its front face.
    EXPECT_EQ(Nearest(desks, 14.0f), "none");
    EXPECT_THAT(NamesAlong(Physics::kInfinity, ground | desks), ::testing::ElementsAre("ground", "desk"));
    // Layers outside 0 to 31 have no bit in a 32-bit mask. They give 0, which selects nothing,
    // where a plain shift by -1 or 32 would be undefined.
    EXPECT_EQ(Physics::LayerBit(-1), 0u);
    EXPECT_EQ(Physics::LayerBit(32), 0u);
}

TEST_F(PhysicsScene, OnlyEnabledCollidersOnActiveObjectsHit)
{
    Engine::Collider& near = Box("near", 5);
    Engine::Collider& middle = Sphere("middle", 10);
    Engine::Collider& far = Box("far", 15);
    GameObject* parent = GameObject::Create("Parent");
    far.gameObject().SetParent(parent);

    near.SetEnabled(false);
    // The far box is a child, so it drops out through its parent although its own collider stays
    // enabled.
    parent->SetActive(false);
    EXPECT_THAT(NamesAlong(), ::testing::ElementsAre("middle"));
    near.SetEnabled(true);
    parent->SetActive(true);
    EXPECT_THAT(NamesAlong(), ::testing::ElementsAre("near", "middle", "far"));
    // The destroyed object leaves the queries at once, before the next frame, and the Step below
    // must not change the result. The middle reference must not be used after this.
    GameObject::Destroy(&middle.gameObject());
    EXPECT_THAT(NamesAlong(), ::testing::ElementsAre("near", "far"));
    Step();
    EXPECT_THAT(NamesAlong(), ::testing::ElementsAre("near", "far"));
}

TEST_F(PhysicsScene, TriggersAreHitUnlessIgnored)
{
    // Triggers count as hits unless the query says otherwise, so this nearer one comes first by
    // default. With Ignore it must not hide the solid box behind it either.
    Box("trigger", 5).SetIsTrigger(true);
    Box("solid", 10);
    EXPECT_THAT(NamesAlong(), ::testing::ElementsAre("trigger", "solid"));
    EXPECT_THAT(NamesAlong(Physics::kInfinity, Physics::kAllLayers, Engine::eTriggerQuery::Ignore),
                ::testing::ElementsAre("solid"));
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(kAxis, Physics::kInfinity, Physics::kAllLayers, hit, Engine::eTriggerQuery::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "solid");
}

// The event system reaches world colliders through the camera's physics raycaster.
class PhysicsRaycasterTest : public EventsTest::EventsFixture
{
protected:
    // The base fixture goes first, since the camera and the cube are added to the setup it
    // prepares. The cube is 2 units wide around the origin, so its top face lies at y = 1, and its
    // recorder writes the pointer events to the shared log.
    void SetUp() override
    {
        EventsFixture::SetUp();
        camera = &MakeTopDownCamera();
        raycaster = camera->gameObject().AddComponent<Engine::PhysicsRaycaster>();
        cube = GameObject::Create("cube");
        cube->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
        cube->AddComponent<EventsTest::PointerRecorder>();
    }

    // Press and release are in separate frames, each followed by a Step, so the event system
    // handles them one after the other. Both use finger 0, the number shown in the log entries.
    void Tap(Vector2 _point)
    {
        input->Touch(0, _point, Engine::eTouchPhase::Began);
        Step();
        input->Touch(0, _point, Engine::eTouchPhase::Ended);
        Step();
    }

    // The screen pixel, for the camera made in SetUp, that lies over the middle of the cube.
    static constexpr Vector2 kCentre{270, 480};
    Engine::Camera* camera = nullptr;
    Engine::PhysicsRaycaster* raycaster = nullptr;
    GameObject* cube = nullptr;
};

TEST_F(PhysicsRaycasterTest, ATapOnAWorldObjectIsAPointerClick)
{
    Tap(kCentre);
    // Exit comes last because a lifted finger no longer points at anything.
    EXPECT_THAT(EventsTest::Log(), ::testing::ElementsAre("cube:Enter(0)", "cube:Down(0)", "cube:Up(0)",
                                                          "cube:Click(0)", "cube:Exit(0)"));
    // 1 world unit is 96 px: 150 px right of the centre is off the 2-wide cube.
    EventsTest::Log().clear();
    Tap({420, 480});
    EXPECT_TRUE(EventsTest::Log().empty());
}

TEST_F(PhysicsRaycasterTest, HitsCarryTheWorldPointAndCamera)
{
    Step();
    Engine::UI::PointerEventData pointer(eventSystem);
    // The pointer is filled in by hand and passed straight to the event system, so this checks the
    // raw result without any touch input.
    pointer.position = kCentre;
    std::vector<Engine::UI::RaycastResult> results;
    eventSystem->RaycastAll(pointer, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject.Get(), cube);
    EXPECT_TRUE(Near(results[0].worldPosition, {0, 1, 0}));
    EXPECT_TRUE(Near(results[0].worldNormal, {0, 1, 0}));
    // The top face is 19 units below the camera, and the distance is counted from the near clip
    // plane, not from the camera itself.
    EXPECT_NEAR(results[0].distance, 19.0f - camera->nearClipPlane(), 1e-3f);
    EXPECT_EQ(raycaster->eventCamera(), &camera->canvasCamera());
}

TEST_F(PhysicsRaycasterTest, ScreenUiAboveAndMasksBlockWorldHits)
{
    // The camera leaves out layer 3, so the cube cannot be tapped even though the raycaster itself
    // has not been limited.
    camera->SetCullingMask(~Physics::LayerBit(3));
    cube->SetLayer(3);
    Tap(kCentre);
    EXPECT_TRUE(EventsTest::Log().empty());

    cube->SetLayer(Engine::Layers::Default);
    // Now the camera sees the cube but the raycaster accepts only layer 3, so a hit needs both
    // masks to agree.
    raycaster->SetEventMask(Physics::LayerBit(3));
    Tap(kCentre);
    EXPECT_TRUE(EventsTest::Log().empty());

    // With both masks open again the cube could be hit, so only the panel can keep the tap from
    // it. The panel is centred on the tap: 200 + 140 / 2 = 270 and 400 + 160 / 2 = 480.
    raycaster->SetEventMask(Physics::kAllLayers);
    GameObject& panel = MakeImage("panel", canvas, 200, 400, 140, 160);
    panel.AddComponent<EventsTest::PointerRecorder>();
    Step(); // drawn once, so the canvas can be hit
    Tap(kCentre);
    // The match is exact, so an event reaching the cube as well would fail here.
    EXPECT_THAT(EventsTest::Log(), ::testing::ElementsAre("panel:Enter(0)", "panel:Down(0)", "panel:Up(0)",
                                                          "panel:Click(0)", "panel:Exit(0)"));
}

} // namespace
} // namespace WorldTest
