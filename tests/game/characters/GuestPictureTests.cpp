/*
 * Renders a scene with guests seated at the cafés and others still waiting in the reception line,
 * then samples the picture to see that the waiting ones are drawn. It is built only when a
 * screenshot directory is defined. Check-in is done by setting a flag on the guest at the head of
 * the line.
 */
#include "game/characters/GuestSceneTest.h"

#if defined(HOTEL_SCREENSHOT_DIR)

#include "support/Screenshot.h"

#include "game/helpers/GameCameras.h"

#include <engine/world/Camera.h>

namespace
{

class GuestPictureTest : public GuestSceneTest
{
protected:
    void SetUp() override
    {
        // The fonts are switched before the scene is set up and switched back after it is torn
        // down.
        TestScreenshot::UseRealFonts();
        GuestSceneTest::SetUp();
    }
    void TearDown() override
    {
        GuestSceneTest::TearDown();
        TestScreenshot::UseDefaultFonts();
    }
};

TEST_F(GuestPictureTest, GuestsInTheReceptionLineAndAtTheRoomsFloorsCafes)
{
    BuyRooms();
    for (const char* cafe : {"Cafe1", "Cafe2"})
        FloorAt(1).UnlockStationSlot(&Slot(1, cafe));
    // The room is taken: the checked-in guests sit down at the cafés.
    PointOf(Slot(1, "Room1")).isBusy = true;
    std::vector<Customer*> guests;
    constexpr int kVisitors = 3;
    constexpr int kGuests = 6;
    for (int i = 0; i < kGuests; ++i)
    {
        guests.push_back(&PlaceGuest(GuestSpawn(i % 3)));
        // The condition is never true, so this simply runs half a second and spaces the arrivals.
        RunUntil([] { return false; }, 0.5f);
    }
    int checkedIn = 0;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // The flag test keeps a guest from being counted twice while it still stands at the
            // head, and the limit leaves the last three waiting.
            for (Customer* guest : guests)
                if (checkedIn < kVisitors && AtHeadOfReception(*guest) && !Tracker(*guest).isTakenHotel)
                {
                    Tracker(*guest).isTakenHotel = true;
                    ++checkedIn;
                }
            int working = 0;
            for (int i = 0; i < kVisitors; ++i)
                working += InfoOf(*guests[static_cast<std::size_t>(i)]) == "Doing Work" ? 1 : 0;
            return working == kVisitors;
        },
        60));
    RunUntil([] { return false; }, 2.0f);

    std::string error;
    const auto pixels = TestScreenshot::Write("guests-line-and-cafes.png", error);
    ASSERT_TRUE(pixels.has_value()) << error;
    // A waiting guest's body, a little above its feet, is drawn in a guest's tone, not the lobby's wall.
    const Engine::Camera& camera = *QF::Game::Helpers::GameCameras::MainCamera();
    for (int i = kVisitors; i < kGuests; ++i)
    {
        const Engine::Vector3 at = camera.WorldToScreenPoint(
            guests[static_cast<std::size_t>(i)]->transform().position() + Engine::Vector3{0.0f, 0.2f, 0.0f});
        // Screen y counts from the bottom and image rows from the top: at height 1080, y 100 is
        // row 979.
        const Engine::Rgba8 colour =
            pixels->At(static_cast<int>(at.x), pixels->height - 1 - static_cast<int>(at.y));
        // Only a pixel above all three limits counts as wall, so (250, 235, 220) fails and (250,
        // 235, 200) passes.
        EXPECT_FALSE(colour.r > 240 && colour.g > 230 && colour.b > 215) << "guest " << i << " is seen";
    }
}

} // namespace

#endif
