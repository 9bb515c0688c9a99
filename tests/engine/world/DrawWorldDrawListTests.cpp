/*
 * Checks how the scene becomes a list of coloured screen triangles: projection to pixels,
 * back-to-front order, removal of hidden faces, shading, culling, near-plane cutting and
 * billboards. Most tests place a camera and shapes, call Build and compare the list with pixel
 * positions worked out by hand. The tests of the frame call Step instead and read the current list
 * that the engine keeps. The last test runs a cached build beside a fresh one after each change
 * and demands exact equality.
 */
#include "DrawTestSupport.h"

#include "engine/world/ParticleSystem.h"
#include "engine/world/WorldLight.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace
{

using namespace DrawTests;

constexpr float kPixelEps = 1e-2f;
constexpr UI::Color kRed{1, 0, 0, 1};
constexpr UI::Color kBlue{0, 0, 1, 1};

// Reduces a list to its distinct positions in hundredths of a pixel, so that two builds can be
// compared whatever their vertex order or duplicates. A vertex at x = 240.004 becomes 24000.
std::set<std::pair<long, long>> PixelSet(const WorldDrawList& _list)
{
    std::set<std::pair<long, long>> result;
    for (const UI::DrawVertex& v : _list.geometry.vertices)
        result.insert({std::lround(v.position.x * 100), std::lround(v.position.y * 100)});
    return result;
}

// ---- projection

struct ProjectionCase
{
    const char* name;
    Vector3 cameraPosition, cameraEuler, boxPosition;
    // FrontView: the box centre lies at 200 + 1 × 80 = 280 and 400 + 2 × 80 = 560, and half a side
    // is 40 pixels, which gives 240 to 320 and 520 to 600. Screen y grows upwards. In TopDownView
    // world z takes the part of screen y, so z = -2 puts the centre at 400 - 160 = 240.
    Vector2 min, max; // the one visible face, in pixels
};

using TestSupport::PrintTo;

// 80 pixels a unit, the screen centre at (200, 400).
const ProjectionCase kProjections[] = {
    {.name = "FrontView",
     .cameraPosition = {0, 0, -10},
     .cameraEuler = {0, 0, 0},
     .boxPosition = {1, 2, 0},
     .min = {240, 520},
     .max = {320, 600}},
    {.name = "TopDownView",
     .cameraPosition = {0, 10, 0},
     .cameraEuler = {90, 0, 0},
     .boxPosition = {-1, 0, -2},
     .min = {80, 200},
     .max = {160, 280}},
};

class DrawProjection : public DrawTest, public ::testing::WithParamInterface<ProjectionCase>
{
};

TEST_P(DrawProjection, BoxCornersLandOnTheirPixels)
{
    const ProjectionCase& c = GetParam();
    const Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler);
    MakeShape("Box", c.boxPosition);
    const WorldDrawList list = Build(camera);

    // Seen square on, only the facing side is drawn; the four sides around it are edge-on.
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(TriangleCount(list), 2);
    ASSERT_EQ(list.geometry.vertices.size(), 4u);
    for (const UI::DrawVertex& v : list.geometry.vertices)
    {
        EXPECT_TRUE(std::fabs(v.position.x - c.min.x) < kPixelEps ||
                    std::fabs(v.position.x - c.max.x) < kPixelEps)
            << v.position.x;
        EXPECT_TRUE(std::fabs(v.position.y - c.min.y) < kPixelEps ||
                    std::fabs(v.position.y - c.max.y) < kPixelEps)
            << v.position.y;
    }
    // Each vertex was shown above to lie on one of two columns and one of two rows. Four distinct
    // positions then mean that each corner is taken once.
    EXPECT_EQ(PixelSet(list).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Draw, DrawProjection, ::testing::ValuesIn(kProjections), TestSupport::CaseName());

// ---- paint order

class DrawOrder : public DrawTest, public ::testing::WithParamInterface<bool>
{
};

// Both creation orders must give the same list, so the order has to come from depth and not from
// the order of registration. On screen the near box spans x 200 to 280 and the far one 120 to 280,
// so a wrong order would be visible.
TEST_P(DrawOrder, ANearBoxIsPaintedOverAFarOneWhicheverCameFirst)
{
    const Camera& camera = MakeCamera({0, 0, -10});
    MeshRenderer* nearBox = nullptr;
    MeshRenderer* farBox = nullptr;
    if (GetParam())
    {
        nearBox = &MakeShape("Near", {0.5f, 0, 0}, Vector3::one(), kBlue);
        farBox = &MakeShape("Far", {0, 0, 5}, {2, 2, 2}, kRed);
    }
    else
    {
        farBox = &MakeShape("Far", {0, 0, 5}, {2, 2, 2}, kRed);
        nearBox = &MakeShape("Near", {0.5f, 0, 0}, Vector3::one(), kBlue);
    }
    const WorldDrawList list = Build(camera);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].source, farBox->GetObjectId());
    EXPECT_EQ(list.items[1].source, nearBox->GetObjectId());
    // Keys: the farthest corner's view depth.
    EXPECT_FLOAT_EQ(list.items[0].depth, 16.0f);
    EXPECT_FLOAT_EQ(list.items[1].depth, 10.5f);
    // Items cover the index list in paint order.
    EXPECT_EQ(list.items[0].firstIndex, 0);
    // The two ranges must follow each other without a gap or overlap and end where the index list
    // ends, so that drawing the whole list in one go paints the items in order.
    EXPECT_EQ(list.items[1].firstIndex, list.items[0].indexCount);
    EXPECT_EQ(static_cast<std::size_t>(list.items[1].firstIndex + list.items[1].indexCount),
              list.geometry.indices.size());
}

INSTANTIATE_TEST_SUITE_P(Draw, DrawOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _info)
                         { return _info.param ? "NearFirst" : "FarFirst"; });

class DrawScene : public DrawTest
{
};

// An idle-game view: angled down at a floor with characters on it, one near its back edge.
TEST_F(DrawScene, CharactersOnAFloorArePaintedAfterItNearestLast)
{
    // With this 30 degree pitch, depth is (6 - y) × 0.5 + (z + 10) × 0.866. The farthest corners
    // of the bounds give about 13.5 for the floor, 13.1 for Back, 12.6 for Front and 12.3 for the
    // upper floor, the order expected below. Sorting by centres would fail: the floor's is about
    // 11.7 and Back's 12.7, so the floor would cover the characters.
    const Camera& camera = MakeCamera({0, 6, -10}, {30, 0, 0});
    const MeshRenderer& back =
        MakeShape("Back", {0, 0.75f, 1.6f}, {0.5f, 0.5f, 0.5f}, kRed, ePrimitiveType::Capsule);
    const MeshRenderer& front =
        MakeShape("Front", {0.2f, 0.75f, 1.0f}, {0.5f, 0.5f, 0.5f}, kBlue, ePrimitiveType::Capsule);
    // The floor's top is at y = 0.25. The capsules are 1 unit high after scaling and centred at
    // 0.75, so they stand exactly on it. The shapes are created out of paint order on purpose.
    const MeshRenderer& floor = MakeShape("Floor", {0, 0, 0}, {6, 0.5f, 4});
    const MeshRenderer& above = MakeShape("FloorAbove", {0, 2.5f, 0}, {6, 0.5f, 4});
    const WorldDrawList list = Build(camera);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].source, floor.GetObjectId());
    EXPECT_EQ(list.items[1].source, back.GetObjectId());
    EXPECT_EQ(list.items[2].source, front.GetObjectId());
    EXPECT_EQ(list.items[3].source, above.GetObjectId());
}

// ---- faces

TEST_F(DrawScene, OnlyFrontFacesAreKeptAlsoUnderAMirroringScale)
{
    Camera& camera = MakeCamera({}, {30, 45, 0});
    // Backing away along its own view direction keeps the camera aimed at the origin, where it
    // sees the top, the -x side and the -z side.
    camera.transform().localPosition = camera.transform().forward() * -10.0f;
    MeshRenderer& box = MakeShape("Box", {}, Vector3::one(), kGrey);
    const WorldDrawList plain = Build(camera);
    EXPECT_EQ(TriangleCount(plain), 6) << "three sides of a box";

    // Mirrored, the box covers the same pixels with the same three sides.
    box.transform().localScale = {-1, 1, 1};
    const WorldDrawList mirrored = Build(camera);
    EXPECT_EQ(TriangleCount(mirrored), 6);
    EXPECT_EQ(PixelSet(mirrored), PixelSet(plain));

    // The pixel comparison cannot tell which way the kept faces point, but their colours can: each
    // of the three visible normals has its own shade. A mirrored normal that was not turned along
    // with the shape would give a different set.
    const std::set<std::tuple<float, float, float>> expectedShades = []
    {
        std::set<std::tuple<float, float, float>> shades;
        for (const Vector3 n : {Vector3::up(), -Vector3::right(), -Vector3::forward()})
        {
            const UI::Color c = WorldLight::Shade(kGrey, n);
            shades.insert({c.r, c.g, c.b});
        }
        return shades;
    }();
    for (const WorldDrawList* list : {&plain, &mirrored})
    {
        std::set<std::tuple<float, float, float>> shades;
        for (const UI::DrawVertex& v : list->geometry.vertices)
            shades.insert({v.color.r, v.color.g, v.color.b});
        EXPECT_EQ(shades, expectedShades);
    }

    box.transform().localScale = Vector3::one();
    box.SetMesh(ePrimitiveType::Sphere);
    const int sphere = TriangleCount(Build(camera));
    // About half of the sphere's 224 triangles face the camera. Triangles at the outline may fall
    // either way, so a band of 32 is allowed around 112.
    EXPECT_GT(sphere, 224 / 2 - 32);
    EXPECT_LT(sphere, 224 / 2 + 32);
}

TEST_F(DrawScene, LitFacesAreShadedByTheLightAndUnlitOnesKeepTheirColour)
{
    const Camera& camera = MakeCamera({0, 0, -10});
    MeshRenderer& box = MakeShape("Box", {}, Vector3::one(), kGrey);
    for (const bool lit : {true, false})
    {
        // Works on a copy and hands it back through SetMaterials, so the second pass starts from
        // the material the first pass set.
        Material material = box.material();
        material.lit = lit;
        box.SetMaterials({material});
        // Seen from the front, the one visible side has the normal -forward, so a single colour is
        // expected for the whole list.
        const UI::Color expected = lit ? WorldLight::Shade(kGrey, -Vector3::forward()) : kGrey;
        const WorldDrawList list = Build(camera);
        ASSERT_FALSE(list.geometry.vertices.empty());
        for (const UI::DrawVertex& v : list.geometry.vertices)
            EXPECT_EQ(v.color, expected) << (lit ? "lit" : "unlit");
    }
    // The light comes from above: tops are brightest, sides turned away keep the ambient share.
    EXPECT_FLOAT_EQ(WorldLight::Shade(kGrey, Vector3::right()).r, kGrey.r * WorldLight::kAmbient);
    EXPECT_GT(WorldLight::Shade(kGrey, Vector3::up()).r, WorldLight::Shade(kGrey, -Vector3::forward()).r);
    // Together with the line above this fixes the order top, front, left. The three shades are
    // therefore distinct, which the front-face test needs in order to tell the sides apart.
    EXPECT_GT(WorldLight::Shade(kGrey, -Vector3::forward()).r, WorldLight::Shade(kGrey, -Vector3::right()).r);
}

// ---- what a camera draws

struct CullCase
{
    const char* name;
    int layer;
    std::uint32_t mask;
    Vector3 position{};
    // The defaults describe an enabled, active, opaque object that is not drawn. A row therefore
    // names just what it changes, and a row that expects drawing has to say so.
    bool drawn = false;
    bool enabled = true;
    bool active = true;
    float alpha = 1.0f;
};

constexpr std::uint32_t kAll = Camera::kEverything;
// Masks hold one bit per layer, so a layer number has to be shifted into place before it is
// combined with a mask.
constexpr std::uint32_t kGround = 1u << Layers::Ground;

// The view reaches 2.5 units to each side. PartlyOnScreen starts at 2.8 - 0.5 = 2.3 and shows a
// strip of 16 pixels, while OffScreen starts at 9.5. BehindTheCamera lies 10 units behind the eye
// and BeyondTheFarPlane about 2010 units in front of it.
const CullCase kCulls[] = {
    {.name = "DefaultLayer", .layer = Layers::Default, .mask = kAll, .drawn = true},
    {.name = "LayerOffTheMask", .layer = Layers::Ground, .mask = kAll & ~kGround},
    {.name = "OnlyItsLayer", .layer = Layers::Ground, .mask = kGround, .drawn = true},
    {.name = "AnotherLayerOnly", .layer = Layers::Default, .mask = kGround},
    {.name = "NothingOnTheMask", .layer = Layers::Default, .mask = 0u},
    {.name = "Disabled", .layer = Layers::Default, .mask = kAll, .enabled = false},
    {.name = "Inactive", .layer = Layers::Default, .mask = kAll, .active = false},
    {.name = "Transparent", .layer = Layers::Default, .mask = kAll, .alpha = 0.0f},
    {.name = "OffScreen", .layer = Layers::Default, .mask = kAll, .position = {10, 0, 0}},
    {.name = "PartlyOnScreen",
     .layer = Layers::Default,
     .mask = kAll,
     .position = {2.8f, 0, 0},
     .drawn = true},
    {.name = "BehindTheCamera", .layer = Layers::Default, .mask = kAll, .position = {0, 0, -20}},
    {.name = "BeyondTheFarPlane", .layer = Layers::Default, .mask = kAll, .position = {0, 0, 2000}},
};

class DrawCulling : public DrawTest, public ::testing::WithParamInterface<CullCase>
{
};

TEST_P(DrawCulling, DrawsOnlyWhatTheCameraSees)
{
    const CullCase& c = GetParam();
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetCullingMask(c.mask);
    MeshRenderer& box = MakeShape("Box", c.position, Vector3::one(), {1, 1, 1, c.alpha});
    box.gameObject().SetLayer(c.layer);
    box.SetEnabled(c.enabled);
    box.gameObject().SetActive(c.active);
    const WorldDrawList list = Build(camera);
    // The box is the sole renderer, so the two checks must agree: either its item is there or the
    // whole list is empty.
    EXPECT_EQ(ItemOf(list, box) != nullptr, c.drawn);
    EXPECT_EQ(list.empty(), !c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Draw, DrawCulling, ::testing::ValuesIn(kCulls), TestSupport::CaseName());

// A floor that runs from behind a perspective camera to far ahead: cut at the near plane, so nothing of it
// lands above the horizon (the screen's middle row, as the floor lies below the eye).
TEST_F(DrawScene, TrianglesAreCutAtTheNearPlane)
{
    const Camera& camera = MakeCamera({0, 1, 0}, {}, false);
    // The floor runs from z = -50 to 50 with the eye at z = 0. A corner behind the eye has a
    // negative depth, and dividing by it would flip the point above the horizon, which the loop
    // below would catch.
    MakeShape("Floor", {}, {2, 0.1f, 100});
    const WorldDrawList list = Build(camera);
    ASSERT_EQ(list.items.size(), 1u);
    // Cutting a triangle can leave a triangle or a quadrilateral, so the count has a lower limit
    // and no exact value.
    EXPECT_GE(TriangleCount(list), 2);
    for (const UI::DrawVertex& v : list.geometry.vertices)
    {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_LT(v.position.y, kScreenHeight * 0.5f);
    }
    const auto lowest =
        std::min_element(list.geometry.vertices.begin(), list.geometry.vertices.end(),
                         [](const auto& _a, const auto& _b) { return _a.position.y < _b.position.y; });
    EXPECT_LT(lowest->position.y, 0.0f) << "the cut edge lies below the bottom of the screen";
}

// ---- billboards

TEST_F(DrawScene, BillboardsAreDiscsSortedWithTheMeshes)
{
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetCullingMask(kAll & ~kGround);
    const MeshRenderer& box = MakeShape("Box", {1, 2, 0}, {3, 3, 1});
    // The depths are 9 for this disc, 10.5 for the box's back and 13 for the disc behind it, so
    // one disc must sort on each side of the mesh. The hidden disc shares its position with the
    // blue one, which leaves the layer as the reason it is missing.
    WorldBillboard before{{1, 2, -1}, 0.5f, kRed, {}, Layers::Default};
    WorldBillboard behind{{1, 2, 3}, 0.5f, kBlue, {}, Layers::Default};
    WorldBillboard hidden{{1, 2, 3}, 0.5f, kBlue, {}, Layers::Ground};
    // Made-up ids, given so that the items can be told apart in the list.
    before.source = ObjectId{1, 1};
    behind.source = ObjectId{2, 1};
    const WorldDrawList list = Build(camera, {before, behind, hidden});
    ASSERT_EQ(list.items.size(), 3u) << "the billboard on a layer off the mask is not drawn";
    EXPECT_EQ(list.items[0].source, behind.source);
    EXPECT_EQ(list.items[1].source, box.GetObjectId());
    EXPECT_EQ(list.items[2].source, before.source);

    const WorldDrawItem& disc = list.items[2];
    EXPECT_EQ(disc.indexCount, 3 * WorldDrawListBuilder::kBillboardCorners);
    // The disc is a fan of triangles around its middle and its first index names that middle. The
    // loop below tests the other indices against it.
    const int centre = list.geometry.indices[static_cast<std::size_t>(disc.firstIndex)];
    const Vector2 middle = list.geometry.vertices[static_cast<std::size_t>(centre)].position;
    // The position (1, 2) gives 200 + 80 = 280 and 400 + 160 = 560.
    EXPECT_NEAR(middle.x, 280.0f, kPixelEps);
    EXPECT_NEAR(middle.y, 560.0f, kPixelEps);
    for (int i = 0; i < disc.indexCount; ++i)
    {
        const int index = list.geometry.indices[static_cast<std::size_t>(disc.firstIndex + i)];
        const UI::DrawVertex& v = list.geometry.vertices[static_cast<std::size_t>(index)];
        EXPECT_EQ(v.color, kRed);
        if (index != centre)
        {
            // The billboard's size of 0.5 is its full width, so the rim lies 0.25 units from the
            // middle.
            EXPECT_NEAR((v.position - middle).magnitude(), 20.0f, kPixelEps)
                << "a quarter unit at 80 pixels a unit";
        }
    }
}

// ---- the frame

TEST_F(DrawScene, ParticlesOfActiveSystemsAreDrawnEachFrame)
{
    MakeCamera({0, 0, -10});
    MakeShape("Box", {0, 0, 5});
    GameObject* effect = GameObject::Create("Effect");
    ParticleSystem& system = *effect->AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    // One burst with no further emission gives an exact count, and zero start speed keeps the
    // particles at the effect's origin, in front of the box at z = 5.
    settings.burstCount = 5;
    settings.emissionRate = 0;
    settings.startSpeed = 0;
    settings.startColor = kRed;
    system.SetSettings(settings);
    system.Stop(); // it played on awake with the default settings
    system.Play();
    Step();
    ASSERT_EQ(system.particleCount(), 5);
    // Asks for the current list at each call, so the same lambda serves after each Step.
    auto discs = [&]
    {
        return std::count_if(CurrentWorldDrawList().items.begin(), CurrentWorldDrawList().items.end(),
                             [&](const WorldDrawItem& _item)
                             { return _item.source == system.GetObjectId(); });
    };
    EXPECT_EQ(discs(), 5);
    EXPECT_EQ(CurrentWorldDrawList().items.back().source, system.GetObjectId()) << "in front of the box";

    system.SetEnabled(false);
    Step();
    EXPECT_EQ(discs(), 0);
    system.SetEnabled(true);
    // The system is enabled again and its layer taken off the mask, so this part is about the
    // camera's mask rather than the enabled flag.
    effect->SetLayer(Layers::Ground);
    Camera::main()->SetCullingMask(kAll & ~kGround);
    Step();
    EXPECT_EQ(discs(), 0);
}

TEST_F(DrawScene, TheFrameDrawsTheMainCameraUntilItOrTheRenderersGo)
{
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetClearColor({0.1f, 0.2f, 0.3f, 1.0f});
    MeshRenderer& box = MakeShape("Box", {});
    Step();
    // The reference is kept through the whole test, so the engine must refill this same list each
    // frame and not swap in another one.
    const WorldDrawList& current = CurrentWorldDrawList();
    ASSERT_EQ(current.items.size(), 1u);
    EXPECT_EQ(current.items[0].source, box.GetObjectId());
    ASSERT_TRUE(current.background.has_value());
    EXPECT_EQ(*current.background, camera.clearColor());

    // Moving the box moves its pixels on the next frame.
    const float before = current.geometry.vertices.front().position.x;
    box.transform().localPosition = {1, 0, 0};
    Step();
    // One unit is 80 pixels. Comparing the first vertex works because moving the box sideways
    // leaves the same face visible and its vertices in the same order.
    EXPECT_NEAR(current.geometry.vertices.front().position.x, before + 80.0f, kPixelEps);

    camera.SetCullingMask(0);
    Step();
    EXPECT_TRUE(current.empty());
    // The mask is restored first, so that the empty list that follows is owed to the missing
    // camera and not to the mask.
    camera.SetCullingMask(Camera::kEverything);

    GameObject::Destroy(&camera.gameObject());
    Step();
    EXPECT_TRUE(current.empty());
    EXPECT_TRUE(current.items.empty());

    MakeCamera({0, 0, -10});
    Step();
    EXPECT_FALSE(current.empty());
    GameObject::Destroy(&box.gameObject());
    // No Step lies between the destruction and this check, so the list must be cleared by the
    // removal itself and not by the next build.
    EXPECT_TRUE(current.empty()) << "the last renderer gone clears the list at once";
    EXPECT_TRUE(WorldRenderer::Renderers().empty());
}

} // namespace

// ---- the per-renderer cache

void ExpectSameList(const WorldDrawList& _cached, const WorldDrawList& _fresh, const std::string& _step)
{
    // Names the step in each failure below, as this helper runs many times within one test.
    SCOPED_TRACE(_step);
    // The loop indexes both lists with the fresh one's size, so differing sizes must stop here. A
    // fatal failure leaves this helper only; the calling test goes on with its next step.
    ASSERT_EQ(_cached.items.size(), _fresh.items.size());
    for (std::size_t i = 0; i < _fresh.items.size(); ++i)
    {
        EXPECT_EQ(_cached.items[i].source, _fresh.items[i].source) << "item " << i;
        // Compared exactly, not within a tolerance: reused results must be the same numbers the
        // fresh build computes.
        EXPECT_EQ(_cached.items[i].depth, _fresh.items[i].depth) << "item " << i;
        EXPECT_EQ(_cached.items[i].firstIndex, _fresh.items[i].firstIndex) << "item " << i;
        EXPECT_EQ(_cached.items[i].indexCount, _fresh.items[i].indexCount) << "item " << i;
    }
    EXPECT_EQ(_cached.geometry.indices, _fresh.geometry.indices);
    ASSERT_EQ(_cached.geometry.vertices.size(), _fresh.geometry.vertices.size());
    for (std::size_t i = 0; i < _fresh.geometry.vertices.size(); ++i)
    {
        EXPECT_EQ(_cached.geometry.vertices[i].position, _fresh.geometry.vertices[i].position)
            << "vertex " << i;
        EXPECT_EQ(_cached.geometry.vertices[i].color, _fresh.geometry.vertices[i].color) << "vertex " << i;
    }
}

// Every change a renderer or the view can go through: the cached build stays the fresh one, vertex for
// vertex (a stale entry would show an old position, colour or shape, or a renderer that is gone).
TEST_F(DrawScene, ACachedBuildIsTheFreshOneThroughEveryChange)
{
    Camera& camera = MakeCamera({0, 1, -3}, {10, 0, 0}, false);
    camera.SetNearClipPlane(0.3f);
    // The camera is at z = -3 and this box spans -3.1 to -2.1, so it reaches both sides of the
    // near plane. Moved to z = -1 later, it lies wholly in front of the plane and its triangles
    // are no longer cut.
    MeshRenderer& near = MakeShape("Near", {0, 0, -2.6f}, Vector3::one()); // cut by the near plane
    MeshRenderer& box = MakeShape("Box", {1, 0, 2}, Vector3::one(), kRed);
    MakeShape("Floor", {0, -1, 3}, {6, 0.5f, 4});
    WorldDrawCache cache;
    WorldDrawList cached;
    // The cache and the cached list live through the whole test, while the reference is built anew
    // each time. Step is not called in between, so the build itself has to notice what changed
    // since the last check.
    auto check = [&](const std::string& _step)
    {
        WorldDrawListBuilder::Build(WorldRenderer::ViewOf(camera), WorldRenderer::Renderers(), {}, cached,
                                    &cache);
        ExpectSameList(cached, Build(camera), _step);
    };
    check("first build");
    // A second build of an unchanged scene, where stored results can be reused as they are.
    check("nothing changed");
    box.transform().localPosition = {-1, 0, 2};
    check("a renderer moved");
    box.SetMaterial(Material{"Box", kBlue, true});
    check("a renderer recoloured");
    box.SetMesh(ePrimitiveType::Sphere);
    check("a renderer's mesh changed");
    near.transform().localPosition = {0, 0, -1};
    check("a cut renderer moved out of the near plane");
    box.SetEnabled(false);
    check("a renderer disabled");
    box.SetEnabled(true);
    check("a renderer enabled again");
    // From here the view changes while the renderers stay as they are, so entries that depend on
    // the camera must be renewed without any change on the renderer's side.
    camera.transform().localPosition = {0.5f, 1, -3};
    check("the camera moved");
    camera.SetFieldOfView(40.0f);
    check("the lens changed");
    GameObject::Destroy(&near.gameObject());
    check("a renderer destroyed");
    MakeShape("Late", {0, 0, 1});
    check("a renderer added");
}
