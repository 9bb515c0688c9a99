/*
 * Plays the opening of a new game by taps alone: the story is tapped through, then a tap on the
 * reception desk must open the lobby's level window. Builds with a screenshot directory also save
 * a picture of the hotel and check the colour of the desk in it.
 */
#include "StartUpTest.h"
#include "support/Screenshot.h"
#include "support/TapDriver.h"

#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/helpers/GameCameras.h"
#include "game/stages/StageController.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <engine/Input.h>
#include <engine/world/Camera.h>

#include <string>

namespace
{

// A new game as a player meets it: the story over the hotel, tapped through, then the hotel.
class NewGameTest : public StartUpTest
{
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        // A fixed size keeps the projected tap positions and the screenshot the same on each run.
        Engine::Screen::SetSize(540, 960);
    }

    static QF::Game::Components::Stations::Production::CentralAirport& Lobby()
    {
        // Only valid once the chapter scene is loaded, as the controller instance is used without
        // a check.
        return *QF::Game::Components::Chapter::ChapterController::Instance()
                    ->m_ListStageController.front()
                    ->centralAirports.front();
    }
    static Engine::Vector2 ScreenOf(Engine::Vector3 _world)
    {
        const Engine::Vector3 screen =
            QF::Game::Helpers::GameCameras::MainCamera()->WorldToScreenPoint(_world);
        return {screen.x, screen.y};
    }

    TapDriver m_Tap;
};

TEST_F(NewGameTest, TheStoryTappedThroughLeavesTheHotelWhoseReceptionOpensTheLobby)
{
#if defined(HOTEL_SCREENSHOT_DIR)
    TestScreenshot::UseRealFonts();
#endif
    Launch();
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_TRUE(TapThroughStory(m_Tap)) << "the story ends after its last line";
    TapDriver::WaitSeconds(1);

#if defined(HOTEL_SCREENSHOT_DIR)
    std::string error;
    const auto pixels = TestScreenshot::Write("new-game-hotel.png", error);
    // Put back before the assertion, which would leave the test on a failed write with the real
    // fonts still set.
    TestScreenshot::UseDefaultFonts();
    ASSERT_TRUE(pixels.has_value()) << error;
    // The reception desk, in its station colour (lit), shows where the lobby is.
    const Engine::Vector2 desk = ScreenOf(
        Lobby().gameObject().FindChild("Reception")->transform().position() + Engine::Vector3{0, 1.1f, 0});
    // Screen y counts from the bottom and image rows from the top. In a picture 960 high, a desk
    // at y 400 is read from row 960 - 1 - 400 = 559.
    const Engine::Rgba8 at =
        pixels->At(static_cast<int>(desk.x), pixels->height - 1 - static_cast<int>(desk.y));
    // With a red value of 60, blue has to be at least 101.
    EXPECT_GT(at.b, at.r + 40) << "a blue desk";
#endif

    m_Tap.Tap(ScreenOf(Lobby().gameObject().FindChild("Reception")->transform().position() +
                       Engine::Vector3{0, 0.5f, 0}));
    TapDriver::Wait(2);
    EXPECT_TRUE(Lobby().IncrementalWindow->IsVisible()) << "a tap on the desk opens the lobby's level window";
}

} // namespace
