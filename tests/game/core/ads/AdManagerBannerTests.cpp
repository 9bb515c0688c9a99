/*
 * Follows the banner from its creation to its removal against the simulated ad service. The
 * fixture gathers the manager's loaded and destroyed events in m_Raised in the order they come, so
 * a test can compare the whole sequence. Tests set the game state, let simulated time pass and
 * then look from several sides: the manager's own flag, the simulation and the recorded service
 * events. The parameterised test at the end covers two settings that keep a banner from being
 * created.
 */
#include "AdManagerTest.h"

namespace
{

using QF::Core::Managers::GameManager;

class AdManagerBannerTest : public AdManagerTest
{
protected:
    void SetUp() override
    {
        AdManagerTest::SetUp();
        // The scene is built before Ads() is used, and the handlers are connected before a test
        // calls StartAds, so they see events from the start on.
        BuildScene();
        subscriptions += Ads().ActionBannerLoaded.Connect([this] { m_Raised.push_back("loaded"); });
        subscriptions += Ads().ActionBannerDestroyed.Connect([this] { m_Raised.push_back("destroyed"); });
    }

    static bool BannerUp() { return Simulation().IsBannerCreated(AdManager::BANNER_UNIT_ID()); }

    // The handlers write here through this. Members are destroyed in reverse order, so the list
    // outlives the connections declared after it.
    std::vector<std::string> m_Raised;
    Engine::Connections subscriptions;
};

TEST_F(AdManagerBannerTest, TheBannerIsCreatedOnceTheGameRunsAndShownWhenLoaded)
{
    StartAds();
    Seconds(5);
    EXPECT_FALSE(BannerUp()) << "not before the game state is Game";

    SetGameState(GameManager::eGameState::Game);
    Seconds(1);
    EXPECT_TRUE(BannerUp()) << "polled once per second";
    Frames(2);
    EXPECT_TRUE(Ads().IsBannerLoaded());
    EXPECT_TRUE(Simulation().IsBannerVisible(AdManager::BANNER_UNIT_ID()));
    EXPECT_EQ(m_Raised, (std::vector<std::string>{"loaded"}));
    const auto records = Platform::ServiceRecorder::Records(Sim::kServiceName);
    const auto create =
        std::find_if(records.begin(), records.end(),
                     [](const Platform::ServiceRecord& _r) { return _r.Event == "banner_create"; });
    ASSERT_NE(create, records.end());
    EXPECT_EQ(create->Fields["position"], "bottom_center");
    EXPECT_EQ(create->Fields["background"], nlohmann::json::array({0.0, 0.0, 0.0, 1.0}));

    // Granting no-ads removes it at once.
    Ads().DestroyBanner();
    // No frame runs between DestroyBanner and these checks, so the removal has to be finished when
    // the call returns.
    EXPECT_FALSE(Ads().IsBannerLoaded());
    EXPECT_FALSE(BannerUp());
    EXPECT_EQ(m_Raised, (std::vector<std::string>{"loaded", "destroyed"}));
}

TEST_F(AdManagerBannerTest, ABannerThatLoadsWhileNoAdsIsActiveIsDestroyedRightAfterItsLoadedEvent)
{
    StartAds();
    SetGameState(GameManager::eGameState::Game);
    // The 30 is the answer time in frames. At 1.1 s the banner has been created but its load is
    // still open, and no-ads is switched on in that gap.
    Simulation()
        .LoadPlan(Platform::Ads::eAdFormat::Banner)
        .SetDefault({Platform::eSimulatedOutcome::Succeeds, 0, {}, 30, 0});
    Seconds(1.1);
    ASSERT_TRUE(BannerUp());
    s_NoAds = true;
    Seconds(1);
    EXPECT_EQ(m_Raised, (std::vector<std::string>{"loaded", "destroyed"}));
    EXPECT_FALSE(Ads().IsBannerLoaded());
    EXPECT_FALSE(BannerUp());
    // The banner went from loaded to destroyed without a show call in between.
    EXPECT_EQ(CountAdEvents("banner_show"), 0);
}

TEST_F(AdManagerBannerTest, BannerClicksAndRevenueReachAnalyticsUnderTheBannerPlacement)
{
    StartAds();
    SetGameState(GameManager::eGameState::Game);
    Seconds(2);
    Simulation().ClickAd(Platform::Ads::eAdFormat::Banner);
    Simulation().ExpandBanner(AdManager::BANNER_UNIT_ID());
    Simulation().CollapseBanner(AdManager::BANNER_UNIT_ID());
    int banner = 0;
    // Records of the ad service itself are skipped, so what counts is what was passed on to other
    // services. The quotes in the search text make it match the whole string value "Banner" and
    // not a longer word containing it.
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records())
        if (record.Service != Sim::kServiceName &&
            record.Fields.dump().find("\"Banner\"") != std::string::npos)
            ++banner;
    EXPECT_GE(banner, 2) << "revenue paid at the first showing and the click";
    int expandLogs = 0;
    for (const auto& [type, line] : m_Log.Lines)
        expandLogs += line.find("Banner Expanded") != std::string::npos ||
                      line.find("Banner Collapsed") != std::string::npos;
    EXPECT_EQ(expandLogs, 2);
}

class AdManagerNoBannerTest : public AdManagerBannerTest, public ::testing::WithParamInterface<bool>
{
};

// No-ads bought before the start, or banners switched off: no banner for the run.
TEST_P(AdManagerNoBannerTest, NoBannerIsCreated)
{
    // One flag drives both settings, so each case has a single reason for the missing banner: true
    // means no-ads with banners enabled, false means no no-ads with banners disabled. SetUp has
    // already built the scene, so the settings must take effect from StartAds on.
    const bool noAds = GetParam();
    s_NoAds = noAds;
    DB_AdSettings::E_Default()->SetBannerEnabled(noAds);
    StartAds();
    SetGameState(GameManager::eGameState::Game);
    Seconds(3);
    EXPECT_FALSE(BannerUp());
    EXPECT_FALSE(Ads().IsBannerLoaded());
    EXPECT_TRUE(m_Raised.empty());
}

INSTANTIATE_TEST_SUITE_P(Off, AdManagerNoBannerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _info)
                         { return std::string(_info.param ? "NoAdsBought" : "BannersSwitchedOff"); });

} // namespace
