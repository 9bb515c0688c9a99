/*
 * Runs the sample canvas through the real frame loop, fonts and renderer, then checks the saved
 * PNGs and the button's click count. Each test starts from a reset engine with one frame already
 * run. Screenshot draws the lists of the latest frame, so a change to the canvas shows only after
 * another Frame(). Pixel tests load the PNG back, which puts saving and loading under test as
 * well.
 */
#include "SdlTestSupport.h"
#include "UiSample.h"

#include "engine_sdl/PngFile.h"
#include "engine_sdl/SdlOffscreen.h"

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace
{

using namespace Engine;
using EngineSdlTests::ClickAt;
using EngineSdlTests::Near;
using EngineSdlTests::PixelAt;
using EngineSdlTests::UiSample;

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample on a fresh engine with the real fonts, after one frame.
class SampleCanvas : public ::testing::Test
{
protected:
    // The screen size and font metrics are set before the canvas is built, so its first layout
    // already uses them. The frame that follows produces the draw lists the tests render.
    void SetUp() override
    {
        FrameLoop::Reset();
        Screen::SetSize(kScreenWidth, kScreenHeight);
        UI::SetFontMetrics(&EngineSdlTests::Fonts());
        m_Sample = UiSample::Build();
        Frame();
        m_Folder = std::filesystem::temp_directory_path() /
                   ("hotel_sample_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(m_Folder);
    }
    // Engine, input and font metrics are global state, so they are put back here to keep one test
    // from affecting the next.
    void TearDown() override
    {
        FrameLoop::Reset();
        Input::Reset();
        UI::SetFontMetrics(nullptr);
        std::filesystem::remove_all(m_Folder);
    }

    // Passes the same constant for each frame rather than measured time, which keeps runs
    // repeatable.
    static void Frame() { FrameLoop::RunFrame(kUnitsPerHeadlessFrame); }

    // Renders the current frame with a renderer of its own (fresh caches) and writes it to `_name`.
    std::filesystem::path Screenshot(const std::string& _name) const
    {
        SdlOffscreen offscreen(Screen::width(), Screen::height(), EngineSdlTests::Fonts());
        // The fatal ASSERT macros need a function returning void, so this helper records a failure
        // and carries on.
        EXPECT_TRUE(offscreen.IsOpen()) << offscreen.error();
        offscreen.Render(UI::CurrentDrawLists());
        const std::filesystem::path path = m_Folder / _name;
        std::string error;
        EXPECT_TRUE(SavePng(offscreen.Pixels(), path.string(), error)) << error;
        return path;
    }

    RgbaImage Load(const std::filesystem::path& _path) const
    {
        std::string error;
        RgbaImage image = LoadPng(_path.string(), error);
        EXPECT_FALSE(image.empty()) << error;
        return image;
    }

    UiSample m_Sample;
    std::filesystem::path m_Folder;
};

TEST_F(SampleCanvas, RendersToTheSamePngBytesEveryTime)
{
    const std::string first = ReadBytes(Screenshot("first.png"));
    Frame();
    const std::string second = ReadBytes(Screenshot("second.png"));
    // Two unreadable files would compare equal as empty strings, so the size is checked first.
    ASSERT_GT(first.size(), 1000u);
    EXPECT_TRUE(first == second) << "the same canvas must give byte-identical PNGs";
    // No temporary file may remain beside the finished PNG.
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "first.png.tmp"));
}

struct Spot
{
    const char* what;
    int x, y; // screen pixels, bottom-left origin
    UI::Color color;
};

TEST_F(SampleCanvas, PixelsShowTheCanvas)
{
    const RgbaImage image = Load(Screenshot("sample.png"));
    ASSERT_EQ(image.width, kScreenWidth);
    ASSERT_EQ(image.height, kScreenHeight);

    const UI::Color background = SdlRenderer::kBackground;
    // The fill runs inside the inset, which is taken off both ends. A bar at x 100, 200 wide, with
    // inset 5 and half full, would change colour at 100 + 5 + 190 * 0.5 = 200. The probes stand 6
    // pixels to either side, clear of the edge.
    const float barBoundary = UiSample::kBar.x + UiSample::kBarInset +
                              (UiSample::kBar.width - 2 * UiSample::kBarInset) * UiSample::kBarFill;
    const int barMiddle = static_cast<int>(UiSample::kBar.center().y);
    const int rowX = 400;
    // Rows run down from the top of the view while y grows upwards, so the row probes subtract
    // from this value.
    const int viewportTop = static_cast<int>(UiSample::kViewport.yMax());
    // The table pairs points that should differ across an edge, such as fill and track or row and
    // gap. The points below the view would take a row's colour if the list escaped its mask.
    const Spot spots[] = {
        {.what = "panel", .x = 40, .y = 700, .color = UiSample::kPanelColor},
        {.what = "panel, right of the icons", .x = 500, .y = 640, .color = UiSample::kPanelColor},
        {.what = "outside the panel", .x = 20, .y = 700, .color = background},
        {.what = "button", .x = 70, .y = 635, .color = UiSample::kButtonColor},
        {.what = "bar fill",
         .x = static_cast<int>(barBoundary) - 6,
         .y = barMiddle,
         .color = UiSample::kBarFillColor},
        {.what = "bar track past the fill",
         .x = static_cast<int>(barBoundary) + 6,
         .y = barMiddle,
         .color = UiSample::kBarTrackColor},
        {.what = "first row", .x = rowX, .y = viewportTop - 30, .color = UiSample::kRowColors[0]},
        {.what = "gap between rows", .x = rowX, .y = viewportTop - 62, .color = UiSample::kViewportColor},
        {.what = "second row", .x = rowX, .y = viewportTop - 95, .color = UiSample::kRowColors[1]},
        {.what = "masked list below the view", .x = 270, .y = 20, .color = background},
        {.what = "masked list at the screen bottom", .x = rowX, .y = 0, .color = background},
        {.what = "between view and panel", .x = 270, .y = 480, .color = background},
    };
    for (const Spot& spot : spots)
        EXPECT_TRUE(Near(PixelAt(image, spot.x, spot.y), Rgba8::From(spot.color)))
            << spot.what << " at " << spot.x << "," << spot.y << ": "
            << ::testing::PrintToString(PixelAt(image, spot.x, spot.y));
}

TEST_F(SampleCanvas, TitleShowsBothColoursOfItsTag)
{
    const RgbaImage image = Load(Screenshot("title.png"));
    int plain = 0;
    int tagged = 0;
    // Glyph positions depend on the font, so the title's area is searched rather than probed at
    // fixed points. Blended edge pixels mostly match neither colour, and more than 50 close
    // matches of each show that both parts of the text were drawn.
    for (int y = 870; y < 920; ++y)
        for (int x = 80; x < 500; ++x)
        {
            const Rgba8 c = PixelAt(image, x, y);
            plain += Near(c, Rgba8::From(UiSample::kTitleColor), 4) ? 1 : 0;
            tagged += Near(c, Rgba8::From(UiSample::kTagColor), 4) ? 1 : 0;
        }
    EXPECT_GT(plain, 50);
    EXPECT_GT(tagged, 50);
}

TEST_F(SampleCanvas, ScrolledListStaysInsideItsMask)
{
    m_Sample.scroll->SetVerticalNormalizedPosition(0); // the last rows in view
    Frame();
    const RgbaImage image = Load(Screenshot("scrolled.png"));
    const int rowX = 400;
    const int viewportBottom = static_cast<int>(UiSample::kViewport.y);
    // Two row colours alternate, so the last row's follows from its index: with 10 rows, 9 % 2
    // picks the second colour.
    EXPECT_TRUE(Near(PixelAt(image, rowX, viewportBottom + 30),
                     Rgba8::From(UiSample::kRowColors[(UiSample::kRows - 1) % 2])));
    // The first rows are now above the view: the gap up to the panel keeps the background.
    EXPECT_TRUE(Near(PixelAt(image, rowX, static_cast<int>(UiSample::kViewport.yMax()) + 10),
                     Rgba8::From(SdlRenderer::kBackground)));
    EXPECT_TRUE(Near(PixelAt(image, rowX, 20), Rgba8::From(SdlRenderer::kBackground)));
}

TEST_F(SampleCanvas, ClickOnTheButtonReachesItsHandler)
{
    ClickAt(UiSample::kButton.center());
    EXPECT_EQ(m_Sample.button->clicks, 1);
    // This point is 5 pixels past the right edge at the same height. The handler's count is a
    // running total, so staying at 1 shows that the second click added nothing.
    ClickAt({UiSample::kButton.xMax() + 5, UiSample::kButton.center().y});
    EXPECT_EQ(m_Sample.button->clicks, 1) << "a click beside the button is not the button's";
}

} // namespace
