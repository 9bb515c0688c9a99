#include "WindowTestScene.h"

#include "game/core/ads/AdManagerTest.h"

namespace
{

using QF::UI::Core::Components::BANNER_HEIGHT;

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
    EXPECT_EQ(PopupBand(), BANNER_HEIGHT) << "raised at the loaded event";
    EXPECT_EQ(ScreenBand(), BANNER_HEIGHT);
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
    EXPECT_EQ(PopupBand(), BANNER_HEIGHT) << "a show after the load reads the banner";

    popup.Hide({}, {}, false);
    popup.updateSafeAreaOnBannerLoaded = false;
    popup.Show({}, {}, false);
    EXPECT_EQ(PopupBand(), 0.0f) << "banner flag off";

    popup.updateSafeAreaOnBannerLoaded = true;
    popup.safeZoneActive = false;
    popup.Show({}, {}, false);
    EXPECT_EQ(PopupBand(), 0.0f) << "safe-zone flag off";
}

} // namespace
