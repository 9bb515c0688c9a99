/*
 * Drives the window backend frame by frame and checks what comes out of it: captured pixels,
 * button clicks, app events and the count of skipped paints. A test builds a small scene, then
 * calls Frame(), which pumps the window's events, runs the engine and presents the result. Events
 * pushed by a test wait in SDL's queue, so they take effect during the next Frame() and have to be
 * pushed before it.
 */
#include "SdlTestSupport.h"
#include "UiSample.h"
#include "WindowTestSupport.h"

#include "engine_sdl/SdlBackend.h"
#include "engine_sdl/SdlOffscreen.h"

#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;
using EngineSdlTests::UiSample;

// Keeps the focus and quit calls in the order they arrive, so a test can compare the whole
// sequence and notice a repeat.
class AppEventRecorder final : public Component
{
public:
    std::vector<std::string> events;

protected:
    void OnAppFocus(bool _focused) override { events.push_back(_focused ? "focus" : "focus lost"); }
    void OnAppQuit() override { events.push_back("quit"); }
};

// The window backend on SDL's dummy video driver: a real window and renderer without a display.
using DummyWindow = EngineSdlTests::WindowFixture;

TEST_F(DummyWindow, ShowsWhatTheHeadlessRendererDraws)
{
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    UiSample::Build();
    ASSERT_TRUE(Frame());
    const RgbaImage shown = m_Backend.Capture();
    ASSERT_EQ(shown.width, 540);
    ASSERT_EQ(shown.height, 960);

    // The draw lists of the frame just shown go through the offscreen renderer as well, and the
    // two pictures are compared pixel by pixel with a tolerance of 1.
    SdlOffscreen offscreen(540, 960, EngineSdlTests::Fonts());
    offscreen.Render(UI::CurrentDrawLists());
    const RgbaImage drawn = offscreen.Pixels();
    int differing = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            differing += EngineSdlTests::Near(shown.At(x, y), drawn.At(x, y), 1) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(DummyWindow, ClicksReachTheButtonWithTheYFlip)
{
    const UiSample sample = UiSample::Build();
    ASSERT_TRUE(Frame());
    Click(UiSample::kButton.center());
    ASSERT_TRUE(Frame()); // press and release in one frame
    EXPECT_EQ(sample.button->clicks, 1);

    // Mirrored about the middle of the screen the point is in the list, not on the button.
    Click(
        {UiSample::kButton.center().x, static_cast<float>(Screen::height()) - UiSample::kButton.center().y});
    // Two frames pass, so a click that took one frame longer to arrive would still be counted
    // here.
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_EQ(sample.button->clicks, 1);
}

TEST_F(DummyWindow, ClosingIsFocusLostThenQuit)
{
    AppEventRecorder* recorder = GameObject::Create("Recorder")->AddComponent<AppEventRecorder>();
    ASSERT_TRUE(Frame());
    // Drops what the first frame sent, leaving the events caused by the close.
    recorder->events.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(Frame()) << "the frame that reads the close still runs";
    EXPECT_FALSE(Frame());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"focus lost", "quit"}));
    EXPECT_FALSE(Frame());
    EXPECT_EQ(recorder->events.size(), 2u) << "sent once";
}

} // namespace

namespace
{

// A frame that neither differs from the one shown nor follows a window event is not painted again.
TEST_F(DummyWindow, PaintsOnlyFramesThatChangedOrFollowAWindowEvent)
{
    UI::RectTransform& root = UI::RectTransform::CreateObject("Canvas");
    root.gameObject().AddComponent<UI::Canvas>();
    UI::RectTransform& rect = UI::RectTransform::CreateObject("Square", &root.gameObject());
    rect.SetSizeDelta({100, 100});
    UI::Image& image = *rect.gameObject().AddComponent<UI::Image>();
    ASSERT_TRUE(Frame());
    const std::size_t before = m_Backend.skippedFrames();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(m_Backend.skippedFrames(), before + 1) << "the same frame again";

    // The scene stays as it was, so the event alone has to cause the paint and the counter must
    // not move.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(m_Backend.skippedFrames(), before + 1) << "after a window event";

    image.SetColor({1, 0, 0, 1});
    ASSERT_TRUE(Frame());
    EXPECT_EQ(m_Backend.skippedFrames(), before + 1) << "a changed frame";
    const RgbaImage shown = m_Backend.Capture();
    ASSERT_FALSE(shown.pixels.empty());
    // The middle pixel is (270, 480). Green is checked along with red because a white pixel would
    // also have red at 255.
    const Rgba8 centre = shown.At(shown.width / 2, shown.height / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
}

} // namespace
