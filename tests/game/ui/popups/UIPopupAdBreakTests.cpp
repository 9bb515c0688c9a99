/*
 * Asks the ad manager for an interstitial and follows the ad break popup through it: the popup
 * shows with a cash reward, the ad runs, the popup hides and the cash is paid. The fixture builds
 * the scene, hangs a reward label on the popup and moves time past the first interstitial delay,
 * which has to happen before a request. The cases compare the popup's state, the balance change
 * and the recorded analytics events, so the recorder is cleared after the scene is built and
 * before the ad is requested.
 */
#include "game/core/ads/AdManagerTest.h"
#include "support/CaseName.h"

#include <engine/ui/Text.h>

#include <ostream>
#include <string>

namespace
{

// The ad manager's scene, its break popup given a reward label, after the first interstitial delay.
class AdBreakPopupTest : public AdManagerTest
{
protected:
    void BuildWithLabel()
    {
        BuildScene();
        // The label is a child of the popup and is assigned by hand. The reward test later expects
        // this same object as the sender of the balance event.
        auto* label = Engine::GameObject::Create("TxtRewardAmount", &Popup().gameObject())
                          ->AddComponent<Engine::UI::Text>();
        Popup().txtRewardAmount = label;
        StartAds();
        // One second more than the delay, so that a request made right after this is no longer
        // held back by it.
        Seconds(kFirstDelay + 1);
    }
    static Db::BigInteger Cash() { return Balance(DB_Currency::E_Cash()).Amount(); }
};

struct RewardCase
{
    const char* Name;
    long IncomePerMinute;
    const char* Placement;
    long Reward;
    const char* Text;
};

using TestSupport::PrintTo;

class AdBreakRewardTest : public AdBreakPopupTest, public ::testing::WithParamInterface<RewardCase>
{
};

TEST_P(AdBreakRewardTest, OffersAMinuteOfIncomeOr500WithoutAndPaysItUnderThePlacement)
{
    const RewardCase& c = GetParam();
    s_IncomePerMinute = c.IncomePerMinute;
    BuildWithLabel();
    // Read after the scene is built, so the checks measure the change and do not depend on the
    // cash the scene starts with.
    const Db::BigInteger before = Cash();
    Engine::GameObject* sender = nullptr;
    float particleSeconds = 0;
    Engine::Connections subscriptions;
    // The lambda captures the two locals by reference. The connections are declared after them and
    // so are destroyed before them.
    subscriptions += Balance(DB_Currency::E_Cash())
                         .ActionAddBalance.Connect(
                             [&](Engine::GameObject* _sender, float _seconds, bool)
                             {
                                 sender = _sender;
                                 particleSeconds = _seconds;
                             });
    Platform::ServiceRecorder::Clear();

    Ads().ShowInterstitialAd(c.Placement);
    ASSERT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Shown);
    EXPECT_EQ(Popup().RewardAmount(), Db::BigInteger(c.Reward));
    EXPECT_EQ(Popup().txtRewardAmount->text(), c.Text);
    EXPECT_EQ(Popup().Source(), c.Placement);
    // Time for the simulated ad to run and close; the popup hides and pays within it.
    Seconds(2);

    EXPECT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Hidden);
    EXPECT_EQ(Cash(), before + Db::BigInteger(c.Reward));
    // The payment passes the label's object as its sender, with one second for the particles.
    EXPECT_EQ(sender, &Popup().txtRewardAmount->gameObject());
    EXPECT_FLOAT_EQ(particleSeconds, 1.0f);
    const auto sources = NamedEvents("currency_source");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].value("source", ""), c.Placement);
}

// No income falls back to 500. An income of 120 pays 120, so 500 is a replacement for zero and not
// a lower limit. 1234 is paid in full although the label shortens it to "1.23K".
INSTANTIATE_TEST_SUITE_P(Incomes, AdBreakRewardTest,
                         ::testing::Values(RewardCase{.Name = "NoIncome",
                                                      .IncomePerMinute = 0,
                                                      .Placement = "Player_Level_Up_Collect",
                                                      .Reward = 500,
                                                      .Text = "500"},
                                           RewardCase{.Name = "SmallIncome",
                                                      .IncomePerMinute = 120,
                                                      .Placement = "Boost_Offer_Close",
                                                      .Reward = 120,
                                                      .Text = "120"},
                                           RewardCase{.Name = "AMinuteOfIncome",
                                                      .IncomePerMinute = 1234,
                                                      .Placement = "Boost_Offer_Close",
                                                      .Reward = 1234,
                                                      .Text = "1.23K"}),
                         TestSupport::CaseName());

TEST_F(AdBreakPopupTest, AnInterstitialThatClosesAfterThePopupWasHiddenPaysNothing)
{
    BuildWithLabel();
    const Db::BigInteger before = Cash();
    Platform::ServiceRecorder::Clear();
    Ads().ShowInterstitialAd("Player_Level_Up_Collect");
    ASSERT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Shown);
    // Hidden by hand while the ad is still under way, so the ad's later close finds a popup that
    // no longer owes a reward.
    Popup().Hide({}, {}, false);
    Seconds(2);
    EXPECT_EQ(CountAdEvents("show", "interstitial"), 1) << "the ad still ran";
    EXPECT_EQ(Cash(), before);
    EXPECT_TRUE(NamedEvents("currency_source").empty());
}

} // namespace
