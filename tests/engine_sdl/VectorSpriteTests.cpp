#include "SdlTestSupport.h"

#include "support/LogCapture.h"

#include "engine_sdl/SdlOffscreen.h"
#include "engine_sdl/SdlRenderer.h"
#include "engine_sdl/SpriteRasterizer.h"

#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Engine;
namespace fs = std::filesystem;
using EngineSdlTests::PixelAt;
using EngineSdlTests::Quad;

// No transparent pixel anywhere, so a copy drawn 1:1 has exactly the raster's pixels: a blue field with a red
// disc whose edge is anti-aliased.
constexpr const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
<rect width="48" height="48" fill="#0000FF"/><circle cx="24" cy="24" r="15" fill="#FF0000"/></svg>)";
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

struct SizeCase
{
    const char* name;
    int width, height;
    int side; // of the square picture: the SVG's aspect is kept
};

class SvgRaster : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(SvgRaster, FillsTheAskedSizeTheSameEveryTime)
{
    const SizeCase& c = GetParam();
    const RgbaImage image = RasterizeSvg(kDisc, c.width, c.height);
    ASSERT_EQ(image.width, c.side);
    ASSERT_EQ(image.height, c.side);
    EXPECT_EQ(PixelAt(image, c.side / 2, c.side / 2), kRed);
    EXPECT_EQ(PixelAt(image, 0, 0), kBlue);
    EXPECT_EQ(PixelAt(image, c.side - 1, c.side - 1), kBlue);
    bool blended = false; // the disc's edge is smooth at every size
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        blended = blended || (image.pixels[i] > 20 && image.pixels[i] < 235);
    EXPECT_TRUE(blended);
    EXPECT_EQ(RasterizeSvg(kDisc, c.width, c.height).pixels, image.pixels);
}

INSTANTIATE_TEST_SUITE_P(VectorSprites, SvgRaster,
                         ::testing::Values(SizeCase{"HudSize", 48, 48, 48}, SizeCase{"Double", 96, 96, 96},
                                           SizeCase{"Large", 150, 150, 150},
                                           SizeCase{"WiderThanTall", 90, 60, 60}),
                         [](const ::testing::TestParamInfo<SizeCase>& _info)
                         { return std::string(_info.param.name); });

TEST(VectorSprites, TextThatIsNoSvgDrawsNothing)
{
    EXPECT_TRUE(RasterizeSvg("a picture of a coin", 48, 48).empty());
    EXPECT_TRUE(RasterizeSvg("", 48, 48).empty());
    EXPECT_TRUE(RasterizeSvg(kDisc, 0, 48).empty());
}

UI::DrawCommand Shape(std::vector<std::pair<Vector2, Vector2>> _corners)
{
    UI::DrawCommand command;
    command.sprite = "icon/disc";
    for (const auto& [position, uv] : _corners)
        command.vertices.push_back({position, {1, 1, 1, 1}, uv});
    if (command.vertices.size() == 4)
        command.indices = {0, 1, 2, 2, 3, 0};
    return command;
}

struct DrawnCase
{
    const char* name;
    UI::DrawCommand command;
    DrawnSize expected;
};

class DrawnSpriteSizes : public ::testing::TestWithParam<DrawnCase>
{
};

// The picture's own size on screen, whatever part of it a command shows and however it is turned.
TEST_P(DrawnSpriteSizes, AreTheScreenLengthsOfTheWholePicture)
{
    EXPECT_EQ(DrawnSpriteSize(GetParam().command), GetParam().expected);
}

// A square of side 100 turned by 45 degrees about (100, 100): its corners are 70.71 from the middle.
constexpr float kHalfDiagonal = 70.7107f;

INSTANTIATE_TEST_SUITE_P(
    VectorSprites, DrawnSpriteSizes,
    ::testing::Values(
        DrawnCase{"AxisAligned", Quad({10, 10, 90, 90}, {1, 1, 1, 1}, "icon/disc"), {90, 90}},
        DrawnCase{"Stretched", Quad({0, 0, 120, 60}, {1, 1, 1, 1}, "icon/disc"), {120, 60}},
        DrawnCase{"Rotated",
                  Shape({{{100, 100 - kHalfDiagonal}, {0, 0}},
                         {{100 + kHalfDiagonal, 100}, {1, 0}},
                         {{100, 100 + kHalfDiagonal}, {1, 1}},
                         {{100 - kHalfDiagonal, 100}, {0, 1}}}),
                  {100, 100}},
        DrawnCase{"LeftHalfOfAFill",
                  Shape({{{0, 0}, {0, 0}}, {{0, 100}, {0, 1}}, {{50, 100}, {0.5f, 1}}, {{50, 0}, {0.5f, 0}}}),
                  {100, 100}},
        DrawnCase{"Mirrored",
                  Shape({{{0, 0}, {1, 0}}, {{0, 40}, {1, 1}}, {{40, 40}, {0, 1}}, {{40, 0}, {0, 0}}}),
                  {40, 40}},
        DrawnCase{
            "FractionalRoundsToNearest", Quad({0.3f, 0, 44.6f, 44.4f}, {1, 1, 1, 1}, "icon/disc"), {45, 44}},
        DrawnCase{"HugeIsClamped",
                  Quad({0, 0, 9000, 9000}, {1, 1, 1, 1}, "icon/disc"),
                  {kMaxDrawnSpriteSide, kMaxDrawnSpriteSide}},
        DrawnCase{"TinyIsOnePixel", Quad({0, 0, 0.2f, 0.2f}, {1, 1, 1, 1}, "icon/disc"), {1, 1}},
        DrawnCase{
            "NoUvSpan", Shape({{{0, 0}, {0, 0}}, {{0, 9}, {0, 0}}, {{9, 9}, {0, 0}}, {{9, 0}, {0, 0}}}), {}},
        DrawnCase{"NoTriangle", UI::DrawCommand{}, {}}),
    [](const ::testing::TestParamInfo<DrawnCase>& _info) { return std::string(_info.param.name); });

// The renderer with an art folder of the test's own: icons/disc.svg and icons/broken.svg (no SVG inside).
class VectorDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = fs::temp_directory_path() / ("vector-sprites-" + std::to_string(::getpid()));
        fs::create_directories(m_Folder / "icons");
        std::ofstream(m_Folder / "icons" / "disc.svg") << kDisc;
        std::ofstream(m_Folder / "icons" / "broken.svg") << "a picture of a coin";
        UI::SetSpriteArtFolder(m_Folder);
    }
    void TearDown() override
    {
        UI::SetSpriteArtFolder({});
        fs::remove_all(m_Folder);
    }

    RgbaImage Render(SdlOffscreen& _offscreen, std::vector<UI::DrawCommand> _commands)
    {
        UI::DrawList list;
        list.commands = std::move(_commands);
        _offscreen.Render({list});
        return _offscreen.Pixels();
    }

    std::size_t WarningsNaming(const std::string& _key) const
    {
        std::size_t count = 0;
        for (const auto& [type, line] : m_Log.Lines)
            count += type == LogType::Warning && line.find("\"" + _key + "\"") != std::string::npos;
        return count;
    }

    fs::path m_Folder;
    QF::Tests::LogCapture m_Log;
};

// Drawn 90 px wide, the icon is its SVG rasterised at 90 px (a 90x90 texture, not a smaller picture scaled
// up), in place: each pixel on screen is one of the raster's pixels at most one pixel away (the triangle
// blitter's sampling may land on a neighbour).
TEST_F(VectorDrawing, AnIconIsRasterisedAtTheSizeItIsDrawn)
{
    SdlOffscreen offscreen(120, 120, EngineSdlTests::Fonts());
    ASSERT_TRUE(offscreen.IsOpen()) << offscreen.error();
    const RgbaImage screen = Render(offscreen, {Quad({10, 20, 90, 90}, {1, 1, 1, 1}, "icon/disc")});
    const SdlRenderer::Stats stats = offscreen.renderer().stats();
    EXPECT_EQ(stats.vectorRenders, 1u);
    EXPECT_EQ(stats.vectorPixels, 90u * 90u);
    EXPECT_EQ(stats.spriteTextures, 0u) << "no placeholder was made";

    const RgbaImage raster = RasterizeSvg(kDisc, 90, 90);
    ASSERT_EQ(raster.width, 90);
    int strays = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x)
        {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = x + dx >= 0 && x + dx < 90 && y + dy >= 0 && y + dy < 90 &&
                           EngineSdlTests::Near(PixelAt(screen, 10 + x, 20 + y),
                                                PixelAt(raster, x + dx, y + dy), 1);
            strays += !near;
        }
    EXPECT_EQ(strays, 0);
}

// One rasterisation per key and drawn size, however often and wherever it is drawn.
TEST_F(VectorDrawing, EachKeyAndSizeIsRasterisedOnce)
{
    SdlOffscreen offscreen(200, 200, EngineSdlTests::Fonts());
    ASSERT_TRUE(offscreen.IsOpen()) << offscreen.error();
    const UI::Color white{1, 1, 1, 1};
    Render(offscreen, {Quad({0, 0, 48, 48}, white, "icon/disc"), Quad({60, 0, 96, 96}, white, "icon/disc"),
                       Quad({0, 100, 48, 48}, white, "icon/disc")});
    EXPECT_EQ(offscreen.renderer().stats().vectorRenders, 2u);
    Render(offscreen,
           {Quad({10, 10, 96, 96}, white, "icon/disc"), Quad({0, 150, 48, 48}, white, "icon/disc")});
    const SdlRenderer::Stats stats = offscreen.renderer().stats();
    EXPECT_EQ(stats.vectorRenders, 2u);
    EXPECT_EQ(stats.vectorTextures, 2u);
}

// Without a usable SVG the key is drawn as its placeholder, as it was without an art folder, and the log
// names the key once.
TEST_F(VectorDrawing, AnIconWithoutUsableArtIsDrawnAsItsPlaceholder)
{
    for (const std::string key : {"icon/missing", "icon/broken"})
    {
        SCOPED_TRACE(key);
        SdlOffscreen offscreen(64, 64, EngineSdlTests::Fonts());
        ASSERT_TRUE(offscreen.IsOpen()) << offscreen.error();
        const RgbaImage drawn = Render(offscreen, {Quad({0, 0, 64, 64}, {1, 1, 1, 1}, key)});
        Render(offscreen, {Quad({0, 0, 32, 32}, {1, 1, 1, 1}, key)});
        EXPECT_EQ(WarningsNaming(key), 1u);

        UI::SetSpriteArtFolder({});
        SdlOffscreen plain(64, 64, EngineSdlTests::Fonts());
        EXPECT_EQ(Render(plain, {Quad({0, 0, 64, 64}, {1, 1, 1, 1}, key)}).pixels, drawn.pixels);
        UI::SetSpriteArtFolder(m_Folder);
    }
}

} // namespace
