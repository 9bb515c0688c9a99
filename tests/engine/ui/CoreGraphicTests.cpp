/*
 * Checks single graphics: the colour fades kept in their canvas renderer and the meshes that Image
 * and RawImage build. Fade tests advance time with Step and compare the renderer's colour at exact
 * frame counts. Mesh tests need neither canvas nor frame: they size a rect, set the image up, call
 * UpdateGeometry and reduce the vertices to sorted, distinct positions or coordinates.
 * UpdateGeometry has to be called again after each change, before the mesh is read.
 */
#include "support/CaseName.h"
#include "support/CoreTestSupport.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace CoreUi
{
namespace
{

struct FadeCase
{
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    // Counts Step calls, so it depends on the time scale: at half speed a scaled fade gains 1/120
    // s a frame and needs 60 frames for 0.5 s.
    int framesToTarget; // -1: never moves
};

using TestSupport::PrintTo;

// 0.5 s at 60 headless frames per second = 30 frames.
const FadeCase kFadeCases[] = {
    {.name = "UnscaledWithTimeStopped", .ignoreTimeScale = true, .timeScale = 0.0f, .framesToTarget = 30},
    {.name = "ScaledWithTimeStopped", .ignoreTimeScale = false, .timeScale = 0.0f, .framesToTarget = -1},
    {.name = "ScaledAtHalfSpeed", .ignoreTimeScale = false, .timeScale = 0.5f, .framesToTarget = 60},
    {.name = "UnscaledAtDoubleSpeed", .ignoreTimeScale = true, .timeScale = 2.0f, .framesToTarget = 30},
};

class CoreCrossFade : public UiTest, public ::testing::WithParamInterface<FadeCase>
{
};

// Steps to one frame before the end and then over it, so a fade that finishes a frame early or
// late fails.
TEST_P(CoreCrossFade, ReachesTheTargetAfterItsDuration)
{
    const FadeCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    Image& image =
        *RectTransform::CreateObject("Image", &canvas.gameObject()).gameObject().AddComponent<Image>();
    Time::SetTimeScale(c.timeScale);
    image.CrossFadeColor(Color{0, 0, 0, 0.5f}, 0.5f, c.ignoreTimeScale, true);
    const Color start{1, 1, 1, 1};
    EXPECT_EQ(image.canvasRenderer().GetColor(), start) << "nothing moves in the frame the fade starts";

    if (c.framesToTarget < 0)
    {
        // More than three times the 30 frames an unscaled fade would need, so a fade that wrongly
        // ignored the stopped time would be seen.
        Step(100);
        EXPECT_EQ(image.canvasRenderer().GetColor(), start);
        return;
    }
    Step(c.framesToTarget - 1);
    const Color before = image.canvasRenderer().GetColor();
    EXPECT_GT(before.r, 0.0f);
    EXPECT_LT(before.r, 1.0f);
    Step();
    // Compared exactly: the last frame must land on the target itself, not on a rounded blend
    // close to it.
    EXPECT_EQ(image.canvasRenderer().GetColor(), (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(image.color(), start) << "the graphic's own colour is untouched";
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreCrossFade, ::testing::ValuesIn(kFadeCases), TestSupport::CaseName());

using CoreGraphic = UiTest;

// The steps share one image, and each starts from the renderer colour left by the one before.
TEST_F(CoreGraphic, FadeChannelsInstantFadesAndReplacement)
{
    Canvas& canvas = MakeCanvas();
    Image& image =
        *RectTransform::CreateObject("Image", &canvas.gameObject()).gameObject().AddComponent<Image>();

    image.CrossFadeAlpha(0.25f, 0.0f, true);
    EXPECT_EQ(image.canvasRenderer().GetColor(), (Color{1, 1, 1, 0.25f})) << "zero duration is instant";
    // With the last argument false, the 0.9 is ignored and the 0.25 from the previous fade stays.
    image.CrossFadeColor(Color{0, 0.5f, 0, 0.9f}, 0.0f, true, false);
    EXPECT_EQ(image.canvasRenderer().GetColor(), (Color{0, 0.5f, 0, 0.25f})) << "alpha kept without useAlpha";

    image.CrossFadeAlpha(1.0f, 1.0f, true);
    Step(10);
    image.CrossFadeAlpha(0.0f, 0.1f, true); // replaces the running fade
    // 0.1 s is 6 frames, just enough for the new fade to finish.
    Step(6);
    EXPECT_EQ(image.canvasRenderer().GetAlpha(), 0.0f);
    // The replaced fade had 50 of its 60 frames left, so 60 more would bring it to 1 if it were
    // still running.
    Step(60);
    EXPECT_EQ(image.canvasRenderer().GetAlpha(), 0.0f) << "the replaced fade does not come back";

    // Inactive graphics jump to the target.
    image.gameObject().SetActive(false);
    image.CrossFadeAlpha(0.7f, 1.0f, true);
    // No Step lies between the call and this check, so the one-second duration must be skipped
    // altogether.
    EXPECT_EQ(image.canvasRenderer().GetAlpha(), 0.7f);
}

// Sorted, de-duplicated vertex positions of a mesh.
std::vector<std::pair<float, float>> Positions(const VertexHelper& _mesh)
{
    std::set<std::pair<float, float>> unique;
    for (const UIVertex& v : _mesh.vertices())
        unique.insert({v.position.x, v.position.y});
    return {unique.begin(), unique.end()};
}

// Distinct x (or y) values in ascending order, which for a sliced mesh are its grid lines. Values
// are told apart by exact float comparison.
std::vector<float> Coordinates(const VertexHelper& _mesh, bool _y)
{
    std::set<float> unique;
    for (const UIVertex& v : _mesh.vertices())
        unique.insert(_y ? v.position.y : v.position.x);
    return {unique.begin(), unique.end()};
}

// Makes a root object without a canvas. The default pivot at the bottom-left makes local vertex
// positions run from 0 to the size, so they can be compared directly.
Image& MakeSizedImage(Vector2 _size, Vector2 _pivot = {0, 0})
{
    RectTransform& rt = RectTransform::CreateObject("Image");
    rt.SetPivot(_pivot);
    rt.SetSizeDelta(_size);
    return *rt.gameObject().AddComponent<Image>();
}

TEST_F(CoreGraphic, SlicedImagesKeepCornersAndShrinkThemInSmallRects)
{
    const SpriteInfo& panel = GetSprite("ui/panel");
    // With a zero left border two grid lines would fall together and the four-value comparisons
    // below would not hold.
    ASSERT_GT(panel.borderLeft, 0.0f);
    const float l = panel.borderLeft, r = panel.borderRight, b = panel.borderBottom, t = panel.borderTop;

    Image& image = MakeSizedImage({200, 100});
    image.SetSprite("ui/panel");
    image.SetType(eImageType::Sliced);
    image.UpdateGeometry();
    // Nine cells with 4 vertices each; neighbouring cells do not share vertices.
    EXPECT_EQ(image.mesh().vertices().size(), 36u);
    EXPECT_EQ(Coordinates(image.mesh(), false), (std::vector<float>{0, l, 200 - r, 200}));
    EXPECT_EQ(Coordinates(image.mesh(), true), (std::vector<float>{0, b, 100 - t, 100}));
    const auto& v = image.mesh().vertices();
    // Looks for the point where the left and bottom borders meet, which belongs to the bottom-left
    // corner cell.
    const auto corner = std::find_if(
        v.begin(), v.end(), [&](const UIVertex& _v) { return _v.position.x == l && _v.position.y == b; });
    ASSERT_NE(corner, v.end());
    // The corner maps to its own pixels in the sprite, however wide the image is stretched.
    EXPECT_NEAR(corner->uv.x, l / static_cast<float>(panel.width), kEps);

    image.SetFillCenter(false);
    image.UpdateGeometry();
    // Leaving out the centre cell takes 4 of the 36 vertices.
    EXPECT_EQ(image.mesh().vertices().size(), 32u);

    // Narrower than both borders together: the borders share the width in proportion.
    image.rectTransform().SetSizeDelta({(l + r) / 2, 100});
    image.UpdateGeometry();
    // The width is half of l + r, so both borders are halved and meet at l / 2. No room is left
    // for a middle column, hence three lines instead of four.
    EXPECT_EQ(Coordinates(image.mesh(), false), (std::vector<float>{0, l / 2, (l + r) / 2}));
    // The preferred width comes from the sprite's borders and is not affected by the squeezed
    // rect.
    EXPECT_FLOAT_EQ(image.preferredWidth(), l + r);

    // Half a sprite pixel per unit: every border twice as wide, the texture coordinates unchanged.
    image.rectTransform().SetSizeDelta({200, 100});
    image.SetPixelsPerUnitMultiplier(0.5f);
    image.UpdateGeometry();
    // Borders are divided by the multiplier, so 0.5 doubles them. The centre is still not filled,
    // but the edge cells supply all four lines.
    EXPECT_EQ(Coordinates(image.mesh(), false), (std::vector<float>{0, 2 * l, 200 - 2 * r, 200}));
    EXPECT_EQ(Coordinates(image.mesh(), true), (std::vector<float>{0, 2 * b, 100 - 2 * t, 100}));
    EXPECT_FLOAT_EQ(image.preferredWidth(), 2 * (l + r));
}

struct FillCase
{
    const char* name;
    eFillMethod method;
    // Its meaning depends on the method: 0 is left or 1 right for Horizontal, 0 bottom or 1 top
    // for Vertical, and 0 bottom, 1 right or 2 top in the Radial360 rows.
    int origin;
    float amount;
    bool clockwise = true;
    std::vector<std::pair<float, float>> positions; // on a 100×50 rect with its pivot at the bottom-left
};

// Expected positions must be listed by x, then y, as they are compared in order. Radial fills turn
// about the centre (50, 25), and their sweep is stretched to the rect: an eighth from the right
// ends exactly in the corner (100, 0), although the true angle there is about 27 degrees and not
// 45.
const FillCase kFillCases[] = {
    {.name = "HorizontalFromLeft",
     .method = eFillMethod::Horizontal,
     .origin = 0,
     .amount = 0.25f,
     .positions = {{0, 0}, {0, 50}, {25, 0}, {25, 50}}},
    {.name = "HorizontalFromRight",
     .method = eFillMethod::Horizontal,
     .origin = 1,
     .amount = 0.25f,
     .positions = {{75, 0}, {75, 50}, {100, 0}, {100, 50}}},
    {.name = "VerticalFromBottom",
     .method = eFillMethod::Vertical,
     .origin = 0,
     .amount = 0.5f,
     .positions = {{0, 0}, {0, 25}, {100, 0}, {100, 25}}},
    {.name = "VerticalFromTop",
     .method = eFillMethod::Vertical,
     .origin = 1,
     .amount = 0.2f,
     .positions = {{0, 40}, {0, 50}, {100, 40}, {100, 50}}},
    {.name = "RadialQuarterFromBottomClockwise",
     .method = eFillMethod::Radial360,
     .origin = 0,
     .amount = 0.25f,
     .positions = {{0, 0}, {0, 25}, {50, 0}, {50, 25}}},
    {.name = "RadialQuarterFromTopCounterClockwise",
     .method = eFillMethod::Radial360,
     .origin = 2,
     .amount = 0.25f,
     .clockwise = false,
     .positions = {{0, 25}, {0, 50}, {50, 25}, {50, 50}}},
    {.name = "RadialEighthFromRightClockwise",
     .method = eFillMethod::Radial360,
     .origin = 1,
     .amount = 0.125f,
     .positions = {{50, 25}, {100, 0}, {100, 25}}},
    {.name = "RadialFull",
     .method = eFillMethod::Radial360,
     .origin = 0,
     .amount = 1.0f,
     .positions = {{0, 0}, {0, 50}, {50, 0}, {50, 25}, {100, 0}, {100, 50}}},
    {.name = "Empty", .method = eFillMethod::Horizontal, .origin = 0, .amount = 0.0f, .positions = {}},
};

class CoreFilledImage : public UiTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(CoreFilledImage, VertexPositions)
{
    const FillCase& c = GetParam();
    Image& image = MakeSizedImage({100, 50});
    image.SetType(eImageType::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    image.UpdateGeometry();
    auto positions = Positions(image.mesh());
    for (auto& p : positions) // radial corners come from trigonometry
        p = {std::round(p.first * 1000) / 1000, std::round(p.second * 1000) / 1000};
    // Rounding can make two nearly equal points the same, say 49.99999 and 50, or change their
    // order, so the list is sorted and stripped of duplicates again.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    EXPECT_EQ(positions, c.positions);
    // Every vertex's UV is its place in the rect.
    for (const UIVertex& v : image.mesh().vertices())
        ExpectNear(v.uv, {v.position.x / 100, v.position.y / 50}, "uv");
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreFilledImage, ::testing::ValuesIn(kFillCases), TestSupport::CaseName());

TEST_F(CoreGraphic, PreserveAspectAndRawImageUvs)
{
    Image& image = MakeSizedImage({200, 100}, {0.5f, 0.5f});
    image.SetSprite("icon/coin"); // square
    image.SetPreserveAspect(true);
    image.UpdateGeometry();
    // The square sprite takes the smaller side of the 200×100 rect, 100, and sits around the
    // centred pivot: -50..50 on both axes.
    EXPECT_EQ(Positions(image.mesh()),
              (std::vector<std::pair<float, float>>{{-50, -50}, {-50, 50}, {50, -50}, {50, 50}}));
    EXPECT_EQ(image.mainTexture(), "icon/coin");
    image.SetOverrideSprite("icon/gem");
    // The override wins over the sprite set before it.
    EXPECT_EQ(image.mainTexture(), "icon/gem");

    RectTransform& rt = RectTransform::CreateObject("Raw");
    RawImage& raw = *rt.gameObject().AddComponent<RawImage>();
    // Given as x, y, width, height, so u runs from 0.25 to 0.25 + 0.5 = 0.75 and v from 0.5 to 0.5
    // + 0.25 = 0.75.
    raw.SetUvRect({0.25f, 0.5f, 0.5f, 0.25f});
    raw.UpdateGeometry();
    // Minimum and maximum start at the opposite ends of the 0..1 range, so the first vertices
    // replace them.
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (const UIVertex& v : raw.mesh().vertices())
    {
        minU = std::min(minU, v.uv.x), maxU = std::max(maxU, v.uv.x);
        minV = std::min(minV, v.uv.y), maxV = std::max(maxV, v.uv.y);
    }
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);
    EXPECT_FLOAT_EQ(minV, 0.5f);
    EXPECT_FLOAT_EQ(maxV, 0.75f);
}

} // namespace
} // namespace CoreUi
