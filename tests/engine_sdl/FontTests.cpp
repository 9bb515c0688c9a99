/*
 * Checks the measuring and rendering of the TrueType font library against properties of the
 * default face rather than fixed numbers, so the bounds hold for small and large sizes alike. Most
 * tests borrow the library from Fonts(), and the missing-face test builds one of its own. Tests
 * that expect log output keep a LogCapture alive around the calls and then compare the collected
 * lines.
 */
#include "SdlTestSupport.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;
using EngineSdlTests::Fonts;

// Collects log lines of one type while alive.
class LogCapture
{
public:
    // The handler holds `this`, so the object must stay where it was built until it is
    // disconnected.
    explicit LogCapture(LogType _type)
    {
        Debug::SetEchoToStderr(false);
        m_Id = Debug::Connect(
            [this, _type](const std::string& _line, const std::string&, LogType _t)
            {
                if (_t == _type)
                    lines.push_back(_line);
            });
    }
    ~LogCapture()
    {
        // Disconnecting first ensures that no later log line reaches `lines` once it is destroyed.
        // Echo is then turned on whatever its earlier state was.
        m_Id.Disconnect();
        Debug::SetEchoToStderr(true);
    }
    std::vector<std::string> lines;

private:
    Engine::Connection m_Id;
};

TEST(TtfFonts, MetricsAreSane)
{
    TtfFontLibrary& fonts = Fonts();
    ASSERT_TRUE(fonts.IsReady());
    for (const int size : {12, 20, 48})
    {
        SCOPED_TRACE(size);
        const float ascent = fonts.Ascent(UI::kDefaultFont, size);
        const float descent = fonts.Descent(UI::kDefaultFont, size);
        // The bounds scale with the size: at 20 the ascent must lie between 12 and 24, and the
        // line height must stay below 30.
        EXPECT_GT(ascent, 0.6f * static_cast<float>(size));
        EXPECT_LT(ascent, 1.2f * static_cast<float>(size));
        EXPECT_GT(descent, 0.0f);
        EXPECT_LT(descent, ascent);
        EXPECT_GE(fonts.LineHeight(UI::kDefaultFont, size), ascent + descent - 1);
        EXPECT_LT(fonts.LineHeight(UI::kDefaultFont, size), 1.5f * static_cast<float>(size));
    }
    const float hi = fonts.MeasureWidth(UI::kDefaultFont, 20, "Hi");
    const float hello = fonts.MeasureWidth(UI::kDefaultFont, 20, "Hello");
    EXPECT_GT(hi, 0.0f);
    EXPECT_GT(hello, hi);
    // Doubling the size should double the width, with 4 pixels of slack because widths need not
    // scale exactly.
    EXPECT_NEAR(fonts.MeasureWidth(UI::kDefaultFont, 40, "Hello"), 2 * hello, 4.0f);
    EXPECT_GT(fonts.MeasureWidth(TtfFontLibrary::kBoldFont, 20, "Hello"), hello);
    // The two escaped bytes are one accented letter in UTF-8, which must add width of its own.
    EXPECT_GT(fonts.MeasureWidth(UI::kDefaultFont, 20, "caf\xc3\xa9"),
              fonts.MeasureWidth(UI::kDefaultFont, 20, "caf"));
}

TEST(TtfFonts, NothingToMeasureIsZero)
{
    TtfFontLibrary& fonts = Fonts();
    EXPECT_EQ(fonts.MeasureWidth(UI::kDefaultFont, 20, ""), 0.0f);
    EXPECT_EQ(fonts.MeasureWidth(UI::kDefaultFont, 0, "Hello"), 0.0f);
    EXPECT_EQ(fonts.Ascent(UI::kDefaultFont, -3), 0.0f);
    EXPECT_TRUE(fonts.RenderText(UI::kDefaultFont, 20, "", {}).empty());
}

TEST(TtfFonts, UnknownAndUnsafeKeysUseTheDefaultFaceWithOneWarning)
{
    // Warnings come once per key, so the count below needs keys this library has not been asked
    // for before.
    LogCapture warnings(LogType::Warning);
    TtfFontLibrary& fonts = Fonts();
    const float expected = fonts.MeasureWidth(UI::kDefaultFont, 20, "Hello");
    for (const char* key :
         {"NoSuchFace", "../DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold", ""})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(fonts.MeasureWidth(key, 20, "Hello"), expected);
        EXPECT_EQ(fonts.MeasureWidth(key, 24, "Hello"), fonts.MeasureWidth(UI::kDefaultFont, 24, "Hello"));
    }
    // Four keys measured at two sizes make eight lookups but only four warnings, and the default
    // key adds none.
    ASSERT_EQ(warnings.lines.size(), 4u) << "one warning per key, not per call";
    EXPECT_NE(warnings.lines[0].find("\"NoSuchFace\" not found"), std::string::npos) << warnings.lines[0];
}

TEST(TtfFonts, MissingDefaultFaceIsReportedAndMeasuresNothing)
{
    // The capture comes before the library so that it also hears what construction logs.
    LogCapture errors(LogType::Error);
    TtfFontLibrary fonts(std::vector<std::string>{"/nonexistent/fonts"});
    EXPECT_FALSE(fonts.IsReady());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("\"DejaVuSans.ttf\" not found in: /nonexistent/fonts"), std::string::npos)
        << errors.lines[0];
    EXPECT_EQ(fonts.LineHeight(UI::kDefaultFont, 20), 0.0f);
    EXPECT_TRUE(fonts.RenderText(UI::kDefaultFont, 20, "Hello", {}).empty());
}

TEST(TtfFonts, RenderedTextIsAsTallAsTheFontInItsColour)
{
    TtfFontLibrary& fonts = Fonts();
    const Rgba8 red{220, 30, 40, 255};
    const RgbaImage image = fonts.RenderText(UI::kDefaultFont, 20, "Hello", red);
    ASSERT_FALSE(image.empty());
    EXPECT_NEAR(static_cast<float>(image.width), fonts.MeasureWidth(UI::kDefaultFont, 20, "Hello"), 1.0f);
    EXPECT_NEAR(static_cast<float>(image.height),
                fonts.Ascent(UI::kDefaultFont, 20) + fonts.Descent(UI::kDefaultFont, 20), 1.0f);
    int solid = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const Rgba8 c = image.At(x, y);
            // Glyph edges are blended through alpha, so only fully opaque pixels are held to the
            // exact colour.
            if (c.a == 255)
            {
                ++solid;
                EXPECT_EQ(c, red);
            }
        }
    // Without this count, an image with no opaque pixel would pass the loop unchecked.
    EXPECT_GT(solid, 20);
    EXPECT_EQ(fonts.RenderText(UI::kDefaultFont, 20, "Hello", red).pixels, image.pixels);
}

} // namespace
