/*
 * Checks sprite keys from their metadata down to their pixels. Named keys come from a fixed list
 * and are checked for size, borders, paint and repeatability; other keys get a generic icon whose
 * colour and letter derive from the key itself. Parameterised tests pin the letter rule and single
 * pixels of chosen shapes. Rasterising goes through the shared font library, because generic icons
 * draw their letter with it.
 */
#include "SdlTestSupport.h"

#include "engine_sdl/SpriteRasterizer.h"

#include "engine/ui/Sprite.h"
#include "support/CaseName.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace Engine;
using EngineSdlTests::PixelAt;

// A key in this list must be known to IsNamedSprite; one that fell back to a generic icon would
// fail the test below.
const char* const kNamedKeys[] = {
    "ui/white",      "ui/panel",        "ui/frame",      "ui/button",       "ui/bar",
    "ui/bar_fill",   "ui/circle",       "ui/ring",       "ui/knob",         "icon/close",
    "icon/check",    "icon/plus",       "icon/minus",    "icon/arrow_left", "icon/arrow_right",
    "icon/arrow_up", "icon/arrow_down", "icon/menu",     "icon/star_shape", "icon/cash",
    "icon/coin",     "icon/gem",        "icon/star",     "icon/heart",      "icon/info",
    "icon/lock",     "icon/clock",      "icon/settings", "icon/guest",
};

// Every named sprite has a size, a border that leaves a middle, art that paints something inside it, and the
// same bytes each time it is drawn.
TEST(SpriteKeys, NamedSpritesAreWellFormedAndRepeatable)
{
    for (const char* key : kNamedKeys)
    {
        // Adds the key to each failure message, as the checks in the loop look alike.
        SCOPED_TRACE(key);
        // Held by reference on purpose: the address is compared with that of a second lookup
        // below.
        const UI::SpriteInfo& info = UI::GetSprite(key);
        EXPECT_TRUE(UI::IsNamedSprite(key));
        EXPECT_EQ(info.key, key);
        // ASSERT leaves the whole test, so the keys after a failing one are not checked.
        ASSERT_GT(info.width, 0);
        ASSERT_GT(info.height, 0);
        // Strictly less, so that a sliced sprite keeps a middle to stretch between its borders.
        EXPECT_LT(info.borderLeft + info.borderRight, info.width);
        EXPECT_LT(info.borderBottom + info.borderTop, info.height);
        EXPECT_EQ(&UI::GetSprite(key), &info) << "metadata is kept, references stay valid";

        const RgbaImage image = RasterizeSprite(key, &EngineSdlTests::Fonts());
        ASSERT_EQ(image.width, info.width);
        ASSERT_EQ(image.height, info.height);
        bool painted = false;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits just
        // the alpha values.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            painted = painted || image.pixels[i] > 0;
        EXPECT_TRUE(painted);
        EXPECT_EQ(RasterizeSprite(key, &EngineSdlTests::Fonts()).pixels, image.pixels);
    }
}

TEST(SpriteKeys, EmptyKeyIsNoSprite)
{
    EXPECT_EQ(UI::GetSprite("").width, 0);
    EXPECT_TRUE(UI::GetSpriteArt("").layers.empty());
    EXPECT_TRUE(RasterizeSprite("", &EngineSdlTests::Fonts()).empty());
}

// The hash that picks generic icons must not change between builds: saved data names these keys.
TEST(SpriteKeys, KeyHashIsFnv1a)
{
    EXPECT_EQ(UI::SpriteKeyHash(""), 14695981039346656037ull);
    // One byte takes one xor and then one multiply. Doing the two in the other order gives a
    // different number, so this line also pins their order.
    EXPECT_EQ(UI::SpriteKeyHash("a"), 0xaf63dc4c8601ec8cull);
}

struct InitialCase
{
    const char* key;
    const char* glyph;
    // A case is named by its key.
    const char* name = key;
};

using TestSupport::PrintTo;

class GenericIcon : public ::testing::TestWithParam<InitialCase>
{
};

// A key outside the named set still gets metadata: a 64x64 icon with no left border, a glyph and
// at least one layer to paint.
TEST_P(GenericIcon, ShowsTheFirstLetterOfTheLastSegment)
{
    const std::string key = GetParam().key;
    EXPECT_FALSE(UI::IsNamedSprite(key));
    const UI::SpriteInfo& info = UI::GetSprite(key);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 64);
    EXPECT_EQ(info.borderLeft, 0);
    EXPECT_EQ(UI::GetSpriteArt(key).glyph, GetParam().glyph);
    EXPECT_FALSE(UI::GetSpriteArt(key).layers.empty());
}

// The letter is the first ASCII letter or digit after the last slash, in upper case. "a/b/_cart"
// skips the underscore and gives C; in "icon/\xc3\xa9t\xc3\xa9" the two bytes of the accented
// letter are skipped and t gives T. With nothing after the slash it is "?", and "ui/panel/" shows
// that a trailing slash makes a named key a generic one.
INSTANTIATE_TEST_SUITE_P(SpriteKeys, GenericIcon,
                         ::testing::Values(InitialCase{"furniture/bed", "B"},
                                           InitialCase{"icon/unknown_thing", "U"},
                                           InitialCase{"room/2_beds", "2"}, InitialCase{"plain", "P"},
                                           InitialCase{"a/b/_cart", "C"},
                                           InitialCase{"icon/\xc3\xa9t\xc3\xa9", "T"},
                                           InitialCase{"icon/", "?"}, InitialCase{"ui/panel/", "?"}));

TEST(SpriteKeys, GenericIconsDifferByKeyAndShowTheirGlyph)
{
    // Colours come from the hash: a few keys must not all look alike.
    const std::string keys[] = {"furniture/bed", "furniture/lamp", "furniture/sofa", "furniture/desk"};
    std::vector<Rgba8> fills;
    // The colour is taken from the last layer of each icon's art.
    for (const std::string& key : keys)
        fills.push_back(Rgba8::From(UI::GetSpriteArt(key).layers.back().color));
    bool differ = false;
    // Comparing with the first colour is enough: if none differs from it, they are all equal.
    for (const Rgba8& fill : fills)
        differ = differ || !(fill == fills.front());
    EXPECT_TRUE(differ);

    const RgbaImage withGlyph = RasterizeSprite("furniture/bed", &EngineSdlTests::Fonts());
    // Without a font library the letter is left out, so the two images differ by the glyph alone.
    const RgbaImage withoutGlyph = RasterizeSprite("furniture/bed", nullptr);
    EXPECT_NE(withGlyph.pixels, withoutGlyph.pixels);
}

// The name is built from the key and the position, so it must stay declared after them: members
// are initialised in declaration order.
struct PixelCase
{
    const char* key;
    int x, y; // bottom-left origin, sprite pixels
    Rgba8 expected;
    // A case is named by its key and pixel.
    std::string name = fmt::format("{0} at {1},{2}", key, x, y);
};

class SpritePixels : public ::testing::TestWithParam<PixelCase>
{
};

// Shapes land where the art says, with y up (the point of an up arrow is at the top).
TEST_P(SpritePixels, MatchTheArt)
{
    const PixelCase& c = GetParam();
    const RgbaImage image = RasterizeSprite(c.key, &EngineSdlTests::Fonts());
    // Uses Near's default tolerance of 2 per channel, which leaves room for rounding in the
    // rasteriser.
    EXPECT_TRUE(EngineSdlTests::Near(PixelAt(image, c.x, c.y), c.expected))
        << ::testing::PrintToString(PixelAt(image, c.x, c.y));
}

constexpr Rgba8 kOpaqueWhite{255, 255, 255, 255};
constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kGrey{153, 153, 153, 255};

// The points come in contrasting sets. The panel is clear at its corners but white at the middle
// of its bottom edge, so its corners are cut; the frame is the reverse of a filled shape, with a
// clear centre and a white edge. The up arrow is painted at x = 12 low down (y = 22) but not high
// up (y = 45), while its middle column is still painted at y = 47, so an upside-down arrow would
// fail.
INSTANTIATE_TEST_SUITE_P(
    SpriteKeys, SpritePixels,
    ::testing::Values(PixelCase{.key = "ui/panel", .x = 32, .y = 32, .expected = kOpaqueWhite},
                      PixelCase{.key = "ui/panel", .x = 0, .y = 0, .expected = kClear},
                      PixelCase{.key = "ui/panel", .x = 63, .y = 63, .expected = kClear},
                      PixelCase{.key = "ui/panel", .x = 32, .y = 0, .expected = kOpaqueWhite},
                      PixelCase{.key = "ui/frame", .x = 32, .y = 32, .expected = kClear},
                      PixelCase{.key = "ui/frame", .x = 32, .y = 1, .expected = kOpaqueWhite},
                      PixelCase{.key = "ui/button", .x = 32, .y = 32, .expected = kOpaqueWhite},
                      PixelCase{.key = "ui/button", .x = 32, .y = 1, .expected = kGrey},
                      PixelCase{.key = "ui/bar_fill", .x = 1, .y = 13, .expected = kOpaqueWhite},
                      PixelCase{.key = "ui/bar_fill", .x = 1, .y = 1, .expected = kClear},
                      PixelCase{.key = "icon/arrow_up", .x = 12, .y = 22, .expected = kOpaqueWhite},
                      PixelCase{.key = "icon/arrow_up", .x = 12, .y = 45, .expected = kClear},
                      PixelCase{.key = "icon/arrow_up", .x = 32, .y = 47, .expected = kOpaqueWhite}));

} // namespace
