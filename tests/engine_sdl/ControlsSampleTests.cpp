/*
 * Drives the sample controls with simulated input and checks both their state and the pixels they
 * produce. One fixture runs the engine without a window, sets input directly and renders
 * offscreen; the other sends SDL events through the window backend and captures its output. Both
 * let the sample settle before a test begins. Input takes effect when a frame runs, so a press and
 * its release get separate frames. The sampled points and expected values are derived from the
 * rectangles in ControlsSample and must be revisited when that layout changes.
 */
#include "ControlsSample.h"
#include "SdlTestSupport.h"
#include "WindowTestSupport.h"

#include "engine_sdl/PngFile.h"
#include "engine_sdl/SdlBackend.h"
#include "engine_sdl/SdlOffscreen.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/ui/Toggle/UIToggle.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using namespace Engine;
using EngineSdlTests::ControlsSample;
using EngineSdlTests::FrameWithInput;
using EngineSdlTests::Near;
using EngineSdlTests::PixelAt;
using EngineSdlTests::PushButton;
using EngineSdlTests::PushMotion;

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// Has to outlast the 0.2 s pop of the badge, or the first screenshot would catch it at a different
// size.
constexpr int kSettleFrames = 30;

// Reads the button's own object, which is where the press player works. It scales x and y alike,
// so x is enough.
float ButtonScale(const ControlsSample& _sample)
{
    return _sample.button->gameObject().transform().localScale.x;
}

// A control keeps the selection after a press, and a selected control is tinted 245/255.
UI::Color Selected(UI::Color _color)
{
    // The tint leaves alpha alone. For the primary green, 179 * 245 / 255 is about 172, which is
    // further from 179 than the tolerance of the spots, so the two states can be told apart.
    constexpr float kSelected = 245.0f / 255.0f;
    return {_color.r * kSelected, _color.g * kSelected, _color.b * kSelected, _color.a};
}

// Maps a slider value to a screen point on the middle line of the track. The value 0.25 gives x =
// 70 + 400 * 0.25 = 170 and y = 420.
Vector2 SliderPoint(float _normalized)
{
    const UI::Rect& r = ControlsSample::kSliderRect;
    return {r.x + r.width * _normalized, r.center().y};
}

// Writes `_image` into the build tree's screenshots folder and reads it back.
RgbaImage SaveScreenshot(const RgbaImage& _image, const std::string& _name)
{
    const std::filesystem::path folder = HOTEL_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const std::string path = (folder / _name).string();
    std::string error;
    // A failed save or load is reported but does not stop the test, so the image returned can be
    // empty. Reading the file back means that the pixels checked are those that were written.
    EXPECT_TRUE(SavePng(_image, path, error)) << error;
    RgbaImage image = LoadPng(path, error);
    EXPECT_FALSE(image.empty()) << error;
    return image;
}

// The controls sample on a fresh engine with the real fonts, settled (the badge has popped in).
class ControlsCanvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first so that nothing from an earlier test remains. Screen size and
        // fonts follow before the build, because the layout and the texts depend on them.
        FrameLoop::Reset();
        Screen::SetSize(kScreenWidth, kScreenHeight);
        UI::SetFontMetrics(&EngineSdlTests::Fonts());
        m_Sample = ControlsSample::Build();
        Frames(kSettleFrames);
    }
    void TearDown() override
    {
        FrameLoop::Reset();
        Input::Reset();
        // The font pointer is global, so it is cleared for the tests that follow.
        UI::SetFontMetrics(nullptr);
    }

    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            FrameLoop::RunFrame(kUnitsPerHeadlessFrame);
    }

    // Renders the current frame into the build tree's screenshots folder and reads it back.
    static RgbaImage Screenshot(const std::string& _name)
    {
        // Runs no frame of its own: it draws the lists left by the last frame, so input set since
        // then does not show.
        SdlOffscreen offscreen(Screen::width(), Screen::height(), EngineSdlTests::Fonts());
        EXPECT_TRUE(offscreen.IsOpen()) << offscreen.error();
        offscreen.Render(UI::CurrentDrawLists());
        return SaveScreenshot(offscreen.Pixels(), _name);
    }

    ControlsSample m_Sample;
};

struct Spot
{
    const char* what;
    int x, y; // screen pixels, bottom-left origin
    UI::Color color;
};

// Allows a difference of 3 for rounding in blending and conversion. Every spot is checked even
// after one fails, and its name tells which.
void ExpectSpots(const RgbaImage& _image, std::initializer_list<Spot> _spots)
{
    for (const Spot& spot : _spots)
        EXPECT_TRUE(Near(PixelAt(_image, spot.x, spot.y), Rgba8::From(spot.color), 3))
            << spot.what << " at " << spot.x << "," << spot.y << ": "
            << ::testing::PrintToString(PixelAt(_image, spot.x, spot.y));
}

TEST_F(ControlsCanvas, ScreenshotShowsTheControlsInTheHouseColours)
{
    // The size is asserted before any pixel is read, because the spots are absolute positions on a
    // 540 by 960 screen.
    const RgbaImage image = Screenshot("controls.png");
    ASSERT_EQ(image.width, kScreenWidth);
    ASSERT_EQ(image.height, kScreenHeight);
    EXPECT_TRUE(m_Sample.button->IsVisible()) << "shown when enabled";
    EXPECT_TRUE(m_Sample.badge->IsVisible());
    // The spots avoid labels and edges. At the value 0.6 the knob is centred on 70 + 400 * 0.6 =
    // 310 and reaches from 280 to 340, so 120 lies on the fill and 420 on the bare track. The
    // badge spot is left of the centre to miss its mark.
    ExpectSpots(image, {
                           {"panel", 60, 320, ControlsSample::kPanel},
                           {"header band", 70, 840, ControlsSample::kHeader},
                           {"button", 90, 700, ControlsSample::kPrimary},
                           {"badge", 294, 750, ControlsSample::kBadge},
                           {"toggle off", 80, 550, ControlsSample::kPanelBorder},
                           {"toggle on", 220, 550, ControlsSample::kSecondary},
                           {"toggle off", 360, 550, ControlsSample::kPanelBorder},
                           {"slider fill", 120, 420, ControlsSample::kPrimary},
                           {"slider knob", 310, 420, {1, 1, 1, 1}},
                           {"slider track past the knob", 420, 420, ControlsSample::kPanelBorder},
                           {"outside the panel", 20, 500, SdlRenderer::kBackground},
                       });
    EXPECT_EQ(m_Sample.sliderLabel->text(), "60 %");
}

TEST_F(ControlsCanvas, AClickTintsTheButtonThenPlaysItsPressAndCounts)
{
    const Vector2 centre = ControlsSample::kButtonRect.center();
    // The pointer arrives one frame before the press, so the button is already under it when the
    // button goes down.
    FrameWithInput([&] { Input::SetMousePosition(centre); });
    FrameWithInput([] { Input::SetMouseButton(0, true); });
    // Gives the tint time to reach the pressed colour. The scale must still be 1 here, since the
    // animation belongs to the click, which comes with the release.
    Frames(8);
    ExpectSpots(Screenshot("controls-pressed.png"),
                {{"held button", 90, 700, ControlsSample::kPrimaryPressed}});
    EXPECT_FLOAT_EQ(ButtonScale(m_Sample), 1.0f) << "the press animation plays at the click";

    FrameWithInput([] { Input::SetMouseButton(0, false); });
    EXPECT_EQ(*m_Sample.clicks, 1);
    // The lowest scale is gathered frame by frame, starting with the frame of the release. A frame
    // need not fall on the exact middle of the dip, hence the tolerance of 0.01. The eight frames
    // also run past the end, where the scale is 1 again.
    float smallest = ButtonScale(m_Sample);
    for (int i = 0; i < 8; ++i)
    {
        Frames(1);
        smallest = std::min(smallest, ButtonScale(m_Sample));
    }
    EXPECT_NEAR(smallest, ControlsSample::kPressScale, 0.01f);
    EXPECT_FLOAT_EQ(ButtonScale(m_Sample), 1.0f) << "back after 0.08 s";
}

TEST_F(ControlsCanvas, AHiddenButtonTakesNoClick)
{
    m_Sample.button->Hide(false);
    EngineSdlTests::ClickAt(ControlsSample::kButtonRect.center());
    EXPECT_EQ(*m_Sample.clicks, 0);
    // The second click, at the same point, proves that the first one missed because the button was
    // hidden and not because of its position.
    m_Sample.button->Show(false);
    EngineSdlTests::ClickAt(ControlsSample::kButtonRect.center());
    EXPECT_EQ(*m_Sample.clicks, 1);
}

TEST_F(ControlsCanvas, ADragMovesTheSliderAndItsLabel)
{
    // x 170 is well left of the knob, which spans 280 to 340 at the starting value, so this press
    // lands on the track.
    FrameWithInput([] { Input::SetMousePosition(SliderPoint(0.25f)); });
    FrameWithInput([] { Input::SetMouseButton(0, true); });
    EXPECT_NEAR(m_Sample.slider->value(), 0.25f, 0.01f) << "a press beside the knob jumps";
    // The pointer moves while the button is still held, which makes it a drag. The release in the
    // next frame keeps the value.
    FrameWithInput([] { Input::SetMousePosition(SliderPoint(0.8f)); });
    FrameWithInput([] { Input::SetMouseButton(0, false); });
    EXPECT_NEAR(m_Sample.slider->value(), 0.8f, 0.01f);
    EXPECT_EQ(m_Sample.sliderLabel->text(), "80 %");
    Frames(2);
    // At 0.8 the knob is centred on 390 and begins at 360, so x 330 shows the fill. Before the
    // drag the same point was under the white knob. The fill carries the selected tint of the
    // slider.
    ExpectSpots(Screenshot("controls-dragged.png"),
                {{"fill up to the knob", 330, 420, Selected(ControlsSample::kPrimary)}});
}

TEST_F(ControlsCanvas, AClickOnAnotherToggleMovesTheOnLook)
{
    // Only the third toggle is clicked; the group turns the second one off.
    EngineSdlTests::ClickAt(ControlsSample::kToggleRects[2].center());
    EXPECT_TRUE(m_Sample.toggles[2]->isOn());
    EXPECT_FALSE(m_Sample.toggles[1]->isOn());
    // Lets both fades of 0.1 s finish. The old toggle then shows its plain background, and only
    // the clicked one has the selected tint.
    Frames(10);
    ExpectSpots(Screenshot("controls-toggled.png"),
                {{"old toggle off", 220, 550, ControlsSample::kPanelBorder},
                 {"new toggle on", 360, 550, Selected(ControlsSample::kSecondary)}});
}

// The sample in the window backend: on the display when there is one (run under Xvfb), else on SDL's
// dummy video driver.
class ControlsWindow : public EngineSdlTests::WindowFixture
{
protected:
    ControlsWindow() : WindowFixture(true) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        // Built after the base set-up, so that the window and its engine state exist before the
        // scene is loaded.
        m_Sample = ControlsSample::Build();
        for (int i = 0; i < kSettleFrames; ++i)
            ASSERT_TRUE(Frame());
    }

    ControlsSample m_Sample;
};

TEST_F(ControlsWindow, AClickPlaysTheButtonsPressAnimation)
{
    const Vector2 centre = ControlsSample::kButtonRect.center();
    // Pushed events wait in the SDL queue until the next Frame handles them. The press and the
    // release therefore get a frame each, and the click is counted in the second.
    PushMotion(centre, false);
    PushButton(SDL_MOUSEBUTTONDOWN, centre);
    ASSERT_TRUE(Frame());
    PushButton(SDL_MOUSEBUTTONUP, centre);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(*m_Sample.clicks, 1);
    float smallest = ButtonScale(m_Sample);
    for (int i = 0; i < 8; ++i)
    {
        ASSERT_TRUE(Frame());
        // The third frame after the release, taken for the saved picture while the press is under
        // way; no pixel of it is checked.
        if (i == 2)
            SaveScreenshot(m_Backend.Capture(), "controls-window-click.png");
        smallest = std::min(smallest, ButtonScale(m_Sample));
    }
    EXPECT_NEAR(smallest, ControlsSample::kPressScale, 0.01f);
    EXPECT_FLOAT_EQ(ButtonScale(m_Sample), 1.0f);
    const RgbaImage shown = m_Backend.Capture();
    ASSERT_EQ(shown.width, kScreenWidth);
    // The click leaves the button selected, so even at rest its colour is the tinted green and not
    // the plain one.
    EXPECT_TRUE(Near(PixelAt(shown, 90, 700), Rgba8::From(Selected(ControlsSample::kPrimary)), 3))
        << "the button, selected by the press";
}

TEST_F(ControlsWindow, ADragMovesTheSlider)
{
    // The flag of PushMotion is false while the pointer only hovers and true in the loop below,
    // where the button is held.
    PushMotion(SliderPoint(0.2f), false);
    PushButton(SDL_MOUSEBUTTONDOWN, SliderPoint(0.2f));
    ASSERT_TRUE(Frame());
    EXPECT_NEAR(m_Sample.slider->value(), 0.2f, 0.01f);
    // Each move gets its own frame and check, which shows that the value follows the pointer
    // during the drag and not just at its end. The points are x 230, 350 and 430.
    for (const float to : {0.4f, 0.7f, 0.9f})
    {
        PushMotion(SliderPoint(to), true);
        ASSERT_TRUE(Frame());
        EXPECT_NEAR(m_Sample.slider->value(), to, 0.01f);
    }
    PushButton(SDL_MOUSEBUTTONUP, SliderPoint(0.9f));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(m_Sample.sliderLabel->text(), "90 %");
    SaveScreenshot(m_Backend.Capture(), "controls-window-drag.png");
}

} // namespace
