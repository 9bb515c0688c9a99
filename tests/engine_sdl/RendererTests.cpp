/*
 * Draws small scenes into an offscreen target and reads the pixels back to check geometry,
 * clipping, sprites, text, caching and partial repainting. Probes use a bottom-left origin and sit
 * on either side of an expected edge, so a shift of one pixel shows in the exact cases. The
 * fixture keeps one renderer for the whole test, which lets its counters and caches be followed
 * from frame to frame. The last test plays a changing scene through that renderer and compares
 * every frame with one painted by a new renderer.
 */
#include "SdlTestSupport.h"

#include "engine_sdl/SdlOffscreen.h"
#include "engine_sdl/SdlRenderer.h"

#include "engine/world/WorldDrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Engine;
using EngineSdlTests::ExpectPixels;
using EngineSdlTests::Near;
using EngineSdlTests::PixelAt;
using EngineSdlTests::Quad;
using EngineSdlTests::TextRun;

constexpr int kWidth = 120;
constexpr int kHeight = 200;
constexpr UI::Color kRed{1, 0, 0, 1};
constexpr UI::Color kBlue{0, 0, 1, 1};
const Rgba8 kRedPixel{255, 0, 0, 255};
const Rgba8 kBluePixel{0, 0, 255, 255};
const Rgba8 kBackgroundPixel = Rgba8::From(SdlRenderer::kBackground);

class Offscreen : public ::testing::Test
{
protected:
    // Puts the commands in a single list, draws it and returns the pixels. A second call in the
    // same test reuses the renderer, but its image shows only the new commands.
    RgbaImage Render(std::vector<UI::DrawCommand> _commands)
    {
        UI::DrawList list;
        list.commands = std::move(_commands);
        m_Offscreen.Render({list});
        return m_Offscreen.Pixels();
    }

    SdlOffscreen m_Offscreen{kWidth, kHeight, EngineSdlTests::Fonts()};
};

TEST_F(Offscreen, PaintsGeometryWithABottomLeftOrigin)
{
    ASSERT_TRUE(m_Offscreen.IsOpen()) << m_Offscreen.error();
    const RgbaImage image = Render({Quad({10, 20, 30, 40}, kRed)});
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // The quad spans x 10 to 40 and y 20 to 60 with the far edges excluded, so 39 and 59 are the
    // last red pixels and 40 and 60 the first background ones. A vertical flip would move the
    // probe at y 40 to 199 - 40 = 159, which is kHeight - 41.
    ExpectPixels(image, {{25, 40, kRedPixel},
                         {10, 20, kRedPixel},
                         {39, 59, kRedPixel},
                         {9, 40, kBackgroundPixel},
                         {40, 40, kBackgroundPixel},
                         {25, 60, kBackgroundPixel},
                         {25, 19, kBackgroundPixel},
                         {25, kHeight - 41, kBackgroundPixel, "not mirrored to the top"}});
}

TEST_F(Offscreen, LaterCommandsAndListsPaintOver)
{
    UI::DrawList below;
    below.commands = {Quad({0, 0, 60, 60}, kRed)};
    UI::DrawList above;
    above.sortingOrder = 1;
    above.commands = {Quad({30, 30, 60, 60}, kBlue), Quad({50, 50, 20, 20}, {0, 1, 0, 0.5f})};
    m_Offscreen.Render({below, above});
    const RgbaImage image = m_Offscreen.Pixels();
    // At (60, 60) the half-transparent green mixes with the blue below it: 0.5 * 255 is 127.5 in
    // both channels. The tolerance of 2 lets the renderer round either way.
    ExpectPixels(
        image,
        {{10, 10, kRedPixel}, {40, 40, kBluePixel}, {60, 60, {0, 128, 127, 255}, "half green over blue"}}, 2);
}

TEST_F(Offscreen, ClipRectsCutGeometryAndTextAndEmptyClipsHideThem)
{
    UI::DrawCommand clipped = Quad({0, 0, 100, 100}, kRed);
    // The far edges are 20.4 + 40 = 60.4 and 30.6 + 10 = 40.6, which round to 60 and 41. Pixels 59
    // and 40 are therefore the last ones painted.
    clipped.clip = UI::Rect{20.4f, 30.6f, 40, 10};
    UI::DrawCommand hidden = Quad({0, 120, 100, 60}, kBlue);
    // A clip of zero width must hide the quad, not count as having no clip.
    hidden.clip = UI::Rect{10, 130, 0, 20};
    const RgbaImage image = Render({clipped, hidden});
    // Edges round to the nearest pixel: x 20..60, y 31..41.
    ExpectPixels(image, {{20, 31, kRedPixel},
                         {59, 40, kRedPixel},
                         {19, 35, kBackgroundPixel},
                         {60, 35, kBackgroundPixel},
                         {40, 30, kBackgroundPixel},
                         {40, 41, kBackgroundPixel},
                         {10, 10, kBackgroundPixel, "outside the clip"},
                         {50, 150, kBackgroundPixel, "empty clip"}});

    // Eight wide letters at size 30 run well past x 30, so the clip has to cut through the run.
    UI::DrawCommand text = TextRun("MMMMMMMM", {0, 100}, 30, kRed);
    text.clip = UI::Rect{0, 0, 30, kHeight};
    const RgbaImage cut = Render({text});
    // Where a glyph has solid pixels depends on the face, so one pure red pixel anywhere inside
    // the clip is enough.
    bool inside = false;
    for (int x = 0; x < 30; ++x)
        for (int y = 100; y < 125; ++y)
            inside = inside || PixelAt(cut, x, y) == kRedPixel;
    EXPECT_TRUE(inside);
    // The scan starts below the baseline at y 100 and ends above the letters. ASSERT stops at the
    // first stray pixel instead of reporting thousands.
    for (int x = 30; x < kWidth; ++x)
        for (int y = 90; y < 140; ++y)
            ASSERT_EQ(PixelAt(cut, x, y), kBackgroundPixel) << x << "," << y;
}

TEST_F(Offscreen, SpritesAreTintedByVertexColourAndKeepTheirOrientation)
{
    // The panel's rounded corners stay background; its middle takes the tint.
    const RgbaImage panel = Render({Quad({0, 0, 64, 64}, kRed, "ui/panel")});
    ExpectPixels(panel, {{32, 32, kRedPixel}, {0, 0, kBackgroundPixel}, {63, 63, kBackgroundPixel}});
    EXPECT_EQ(m_Offscreen.renderer().stats().spriteTextures, 1u);

    // uv (0, 0) is the sprite's bottom-left: the up arrow's tip is near the top of the quad.
    const RgbaImage arrow = Render({Quad({0, 0, 64, 64}, {1, 1, 1, 1}, "icon/arrow_up")});
    const Rgba8 white{255, 255, 255, 255};
    ExpectPixels(
        arrow,
        {{32, 47, white, "tip"}, {12, 45, kBackgroundPixel, "beside the tip"}, {20, 24, white, "base"}});
    // The panel's texture still counts although this frame does not draw it, so the total goes
    // from 1 to 2.
    EXPECT_EQ(m_Offscreen.renderer().stats().spriteTextures, 2u);
}

TEST_F(Offscreen, TextSitsOnItsBaseline)
{
    TtfFontLibrary& fonts = EngineSdlTests::Fonts();
    const int size = 30;
    const RgbaImage image = Render({TextRun("H", {20, 100}, size, kRed)});
    // The capital height is taken as 0.7 of the size, so at 30 the top is 100 + 21 = 121 and the
    // stem is probed at 119. The probes keep a pixel or two away from the edges, where blending
    // would spoil an exact match.
    const int capTop = 100 + static_cast<int>(0.7f * static_cast<float>(size));
    const int aboveAscent = 100 + static_cast<int>(fonts.Ascent(UI::kDefaultFont, size)) + 1;
    ExpectPixels(image, {{23, 101, kRedPixel, "stem of the H just above the baseline"},
                         {23, capTop - 2, kRedPixel, "stem below the cap height"},
                         {23, 98, kBackgroundPixel, "nothing below the baseline"},
                         {23, aboveAscent, kBackgroundPixel, "nothing above the ascent"}});
}

TEST(TextCache, KeepsTheMostRecentlyDrawnRuns)
{
    // The last argument limits the cache to two text images, the smallest size at which the order
    // of use decides what goes.
    SdlOffscreen offscreen(64, 64, EngineSdlTests::Fonts(), 2);
    ASSERT_TRUE(offscreen.IsOpen());
    struct Step
    {
        const char* text;
        UI::Color color;
        std::size_t renders; // images made so far
    };
    // The order of the steps matters, because `renders` is a running total. When blue "one"
    // arrives, red "one" has just been used, so "two" is the oldest and goes. Red "one" is then
    // still a hit at 3, and asking for "two" again has to make a fourth image.
    const Step steps[] = {
        {"one", kRed, 1},  {"two", kRed, 2}, {"one", kRed, 2}, // kept; now the most recent
        {"one", kBlue, 3}, // another colour is another image: "two" is dropped
        {"one", kRed, 3},  {"two", kRed, 4},
    };
    UI::DrawList list;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.text);
        list.commands = {TextRun(step.text, {0, 10}, 12, step.color)};
        offscreen.Render({list});
        EXPECT_EQ(offscreen.renderer().stats().textRenders, step.renders);
        EXPECT_LE(offscreen.renderer().stats().cachedTexts, 2u);
    }
}

} // namespace

namespace
{

// A flat quad of the world as one item of its own.
void AddWorldQuad(WorldDrawList& _world, const UI::Rect& _rect, const UI::Color& _color,
                  std::uint32_t _source)
{
    // Both sizes are read before anything is appended. The second quad gets base 4 and first 6, so
    // its indices are 4, 5, 6, 4, 6, 7 and point at its own corners in the shared vertex array.
    const int base = static_cast<int>(_world.geometry.vertices.size());
    const int first = static_cast<int>(_world.geometry.indices.size());
    // Corners go bottom-left, top-left, top-right, bottom-right, so the two triangles below share
    // the diagonal from corner 0 to corner 2.
    for (const Vector2 corner :
         {_rect.min(), Vector2{_rect.x, _rect.yMax()}, _rect.max(), Vector2{_rect.xMax(), _rect.y}})
        _world.geometry.vertices.push_back({corner, _color, {}});
    for (const int index : {0, 1, 2, 0, 2, 3})
        _world.geometry.indices.push_back(base + index);
    // The item covers the six indices from `first`. Its id comes from the caller's number, so a
    // quad keeps the same id in each frame even when others come or go.
    _world.items.push_back({ObjectId{_source, 1}, 0.0f, first, 6});
}

// The state that the steps of the repaint test change. World() and Lists() build everything anew
// from it, so two renderers given the same state get equal input.
struct Scene
{
    UI::Rect floor{0, 0, 120, 80};
    UI::Rect guest{20, 30, 12, 30};
    bool guestShown = true;
    bool sparkShown = false;
    UI::Rect panel{60, 100, 50, 40};
    std::string counter = "12";

    WorldDrawList World() const
    {
        WorldDrawList world;
        AddWorldQuad(world, floor, {0.6f, 0.5f, 0.3f, 1}, 1);
        // The spark is added between floor and guest so that the guest paints over it.
        if (sparkShown)
            AddWorldQuad(world, {50, 50, 6, 6}, {1, 1, 0, 0.5f}, 3);
        if (guestShown)
            AddWorldQuad(world, guest, kBlue, 2);
        return world;
    }
    std::vector<UI::DrawList> Lists() const
    {
        UI::DrawList list;
        // The panel is translucent, so repainting it over its own old pixels would make it denser.
        // What lies beneath must be painted again first.
        list.commands = {Quad(panel, {1, 1, 1, 0.7f}, "ui/panel"), TextRun(counter, {10, 170}, 20, kRed)};
        UI::DrawCommand clipped = Quad({0, 80, 120, 20}, kRed);
        clipped.clip = UI::Rect{30, 85, 40, 10};
        list.commands.push_back(clipped);
        return {list};
    }
};

} // namespace

// Frames after the first paint only what changed, pixel for pixel as a whole paint: a moved shape leaves
// no trace, a shape that comes or goes paints over or uncovers what is under it, a changed text and a
// moved translucent panel repaint what they covered.
TEST_F(Offscreen, LaterFramesPaintOnlyWhatChangedWithTheWholePaintsPixels)
{
    ASSERT_TRUE(m_Offscreen.IsOpen()) << m_Offscreen.error();
    Scene scene;
    // The changes add up, so their order matters. The guest moves from x 20..32 to 50..62, which
    // covers the whole spark at 50..56. The spark therefore becomes visible only when the guest
    // leaves. The panel then drops from y 100 to 40, from the background onto the floor.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first frame", [] {}},
        {"a guest moved", [&] { scene.guest.x += 30; }},
        {"the counter changed", [&] { scene.counter = "13"; }},
        {"a spark came under the guest", [&] { scene.sparkShown = true; }},
        {"the guest left", [&] { scene.guestShown = false; }},
        {"the panel moved over the world", [&] { scene.panel.y = 40; }},
        {"nothing changed", [] {}},
    };
    for (const auto& [name, change] : steps)
    {
        SCOPED_TRACE(name);
        change();
        m_Offscreen.Render(scene.World(), scene.Lists());
        // A new target has no earlier frame to build on, so it paints everything and serves as the
        // reference.
        SdlOffscreen whole(kWidth, kHeight, EngineSdlTests::Fonts());
        whole.Render(scene.World(), scene.Lists());
        // Comparing inside EXPECT_TRUE keeps a failure from printing both pixel arrays.
        EXPECT_TRUE(m_Offscreen.Pixels().pixels == whole.Pixels().pixels);
    }
    // Of the seven frames only the first is a whole paint, so six count as partial, including the
    // one where nothing changed.
    EXPECT_EQ(m_Offscreen.renderer().partialFrames(), steps.size() - 1);
}
