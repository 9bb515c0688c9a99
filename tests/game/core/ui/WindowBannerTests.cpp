#include "WindowTestScene.h"

#include "game/core/ads/AdManagerTest.h"

#include "core/ui/Screen/UISafeArea.h"
#include "game/scenes/StartScene.h"
#include "game/ui/screens/UIScreenSplash.h"

#include <engine/ui/RectTransform.h>

namespace
{

// The banner's 168 pixels of a 1920 pixel high screen, on the test's 960 pixel high one.
constexpr float kBand = 84.0f;

// The windows over the ad manager with its simulated banner.
class WindowBannerTest : public AdManagerTest
{
protected:
    void SetUp() override
    {
        AdManagerTest::SetUp();
        Engine::Screen::SetSize(540, 960);
    }

    // The banner loads once the game runs (the ad manager polls every second).
    void LoadBanner()
    {
        StartAds();
        SetGameState(QF::Core::Managers::GameManager::eGameState::Game);
        Seconds(1.5);
        ASSERT_TRUE(Ads().IsBannerLoaded());
    }

    static float PopupBand() { return TestPopup::Instance()->safeArea->BannerHeight(); }
    static float ScreenBand() { return TestScreen::Instance()->SafeArea->BannerHeight(); }
};

TEST_F(WindowBannerTest, AnOpenWindowFollowsTheBannerAsItLoadsAndGoes)
{
    BuildScene();
    BuildWindowScene();
    TestPopup::Instance()->Show({}, {}, false);
    TestScreen::Instance()->Show({}, {}, false);
    EXPECT_EQ(PopupBand(), 0.0f);
    LoadBanner();
    EXPECT_EQ(PopupBand(), kBand) << "raised at the loaded event";
    EXPECT_EQ(ScreenBand(), kBand);
    Ads().DestroyBanner();
    EXPECT_EQ(PopupBand(), 0.0f) << "dropped at the destroyed event";
    EXPECT_EQ(ScreenBand(), 0.0f);
}

TEST_F(WindowBannerTest, AShowReadsTheBannerAndEitherFlagOffKeepsTheBandAway)
{
    BuildScene();
    BuildWindowScene();
    LoadBanner();
    TestPopup& popup = *TestPopup::Instance();
    popup.Show({}, {}, false);
    EXPECT_EQ(PopupBand(), kBand) << "a show after the load reads the banner";

    popup.Hide({}, {}, false);
    Engine::Screen::SetSize(1080, 1920);
    popup.Show({}, {}, false);
    EXPECT_EQ(PopupBand(), 168.0f) << "the reference screen's band";

    popup.Hide({}, {}, false);
    popup.updateSafeAreaOnBannerLoaded = false;
    popup.Show({}, {}, false);
    EXPECT_EQ(PopupBand(), 0.0f) << "banner flag off";

    popup.updateSafeAreaOnBannerLoaded = true;
    popup.safeZoneActive = false;
    popup.Show({}, {}, false);
    EXPECT_EQ(PopupBand(), 0.0f) << "safe-zone flag off";
}

// The splash covers the screen, the banner's place included, through a banner's load and the splash's shows.
TEST_F(WindowBannerTest, TheSplashDoesNotShiftUpUnderABanner)
{
    BuildScene(eAdViewResult::Completed, 1, [] { QF::Game::Scenes::BuildSplashCanvas(); });
    auto& splash = *QF::Game::UI::Screens::UIScreenSplash::Instance();
    splash.Show({}, {}, false);
    LoadBanner();
    splash.Show({}, {}, false);
    Seconds(0.1);
    EXPECT_EQ(splash.SafeArea->BannerHeight(), 0.0f);
    EXPECT_EQ(splash.SafeArea->rectTransform().anchorMin().y, 0.0f) << "its content reaches the bottom edge";
}

} // namespace
