/*
 * Sets how long the player was away, the cap and the income per minute, then checks what the
 * offline earnings popup offers and pays. BuildPopupScene comes first, Away next, and Initialize
 * then computes the reward and decides whether to show. From there the tests close the popup for
 * the single amount or press the double button, where the simulated ad's result decides. Cash
 * starts at zero, so the balance is the payment itself. The vault case adds a formula of its own
 * to the shared calculator registry and checks the cap item's icon and multiplier.
 */
#include "game/core/ads/AdManagerTest.h"

#include "core/ui/Slider/UISlider.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/kit/Node.h"
#include "game/ui/popups/OfflineEarningPopup.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"
#include "support/CaseName.h"

#include <DB_GameSettings.h>
#include <DB_StatsBase.h>
#include <DB_VaultItem.h>
#include <DB_VaultItemUpgrade.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <cctype>
#include <chrono>
#include <string>

namespace
{

using OfflineEarningPopup = QF::Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning;
using QF::Core::Utilities::LocalNow;

// The offline earnings popup as "SceneUI" builds it, with the wallet, analytics and the ad manager over the
// simulated ads; the income per minute is the test's.
class OfflinePopupTest : public AdManagerTest
{
protected:
    void BuildPopupScene(eAdViewResult _result = eAdViewResult::Completed)
    {
        // The ad result is fixed when the scene is built, so a test that needs an ad closed early
        // has to ask for it here. The popup is built under a canvas of its own in the same step.
        BuildScene(_result, 1,
                   [] {
                       QF::Game::UI::Popups::OfflineEarning::BuildOfflineEarningPopup(
                           QF::Game::Kit::Node::Create("Canvas"));
                   });
        StartAds();
        Balance(DB_Currency::E_SkipIt()).SetBalance(0); // no ticket: the ad itself decides
        Cash().SetBalance(0);
        // Comes last, so that events from the set-up above are not counted among those of the
        // payment.
        Platform::ServiceRecorder::Clear();
    }

    // Away `_minutes` with a cap of `_cap` minutes and `_perMinute` cash a minute.
    static void Away(double _minutes, float _cap, long _perMinute)
    {
        DB_StatsBase::E_Default()->SetOfflineEarningMaxMinute(_cap);
        s_IncomePerMinute = _perMinute;
        // Negative minutes put the logout in the future: -30 gives half an hour from now.
        DB_PlayerProgress::E_Default()->SetLastLogoutTime(LocalNow().AddMinutes(-_minutes));
    }

    // Dereferenced without a check, so BuildPopupScene has to run before it.
    static OfflineEarningPopup& Offline() { return *OfflineEarningPopup::Instance(); }
    static QF::Core::Data::Local::Wallet::CurrencyBalance& Cash() { return Balance(DB_Currency::E_Cash()); }
    static std::string Text(const Engine::Handle<Engine::UI::Text>& _text) { return _text->text(); }
    // Used on the reported booleans, so the tests accept "True" as well as "true".
    static std::string Lower(std::string _text)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a plain char can hold.
        for (char& c : _text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return _text;
    }
};

struct OfferCase
{
    const char* Name;
    double Minutes;
    // Longer than the time away in each case that leaves it out, so those cases run uncapped.
    float Cap = 600;
    long PerMinute;
    bool Shown;
    long Reward;
    float Slider; // minutes
};

using TestSupport::PrintTo;

class OfflineOfferTest : public OfflinePopupTest, public ::testing::WithParamInterface<OfferCase>
{
};

// The minimum time away of the shipped settings is 5 minutes.
TEST_P(OfflineOfferTest, TheOfferIsTheCappedMinutesTimesTheIncomeAndShowsOnlyPastTheMinimum)
{
    const OfferCase& test = GetParam();
    BuildPopupScene();
    // The expected visibility below rests on this minimum. If the settings change, the test stops
    // here and not at a puzzling case.
    ASSERT_EQ(DB_GameSettings::E_Default()->OfflineEarningShowMinMinute(), 5.0f);
    Away(test.Minutes, test.Cap, test.PerMinute);

    // Reads the logout time, the cap and the income set by Away, so it has to come after it.
    Offline().Initialize();

    EXPECT_EQ(Offline().IsVisible(), test.Shown);
    EXPECT_EQ(Offline().Reward(), test.Reward) << "computed also when nothing shows";
    // A hidden popup's text and slider are not looked at, so the Slider value of the hidden cases
    // is never compared.
    if (!test.Shown)
        return;
    EXPECT_EQ(Text(Offline().rewardText),
              QF::Core::Utilities::BigIntegerExtensions::GetPrettyValue(test.Reward)); // "6K", "87"
    const auto& slider = *Offline().sliderOfflineEarningMaxTime;
    // The slider runs up to the cap and stands at the capped minutes: 180 minutes away with a cap
    // of 120 fills it at 120.
    EXPECT_FLOAT_EQ(slider.maxValue(), test.Cap);
    EXPECT_NEAR(slider.value(), test.Slider, 1e-4f);
}

// The first case pays for 120 of its 180 minutes, 120 * 50 = 6000. 12.5 * 7 is 87.5 and the
// fraction is dropped. 4.9 minutes is under the minimum, yet its 4900 is still computed. A future
// logout gives -30 * 50 = -1500, which is not raised to zero but stays hidden. An hour without
// income passes the minimum and is hidden because there is nothing to pay.
INSTANTIATE_TEST_SUITE_P(Away, OfflineOfferTest,
                         ::testing::Values(OfferCase{.Name = "ThreeHoursCapped",
                                                     .Minutes = 180,
                                                     .Cap = 120,
                                                     .PerMinute = 50,
                                                     .Shown = true,
                                                     .Reward = 6000,
                                                     .Slider = 120},
                                           OfferCase{.Name = "TwelveAndAHalfMinutes",
                                                     .Minutes = 12.5,
                                                     .PerMinute = 7,
                                                     .Shown = true,
                                                     .Reward = 87,
                                                     .Slider = 12.5f},
                                           OfferCase{.Name = "UnderTheMinimum",
                                                     .Minutes = 4.9,
                                                     .PerMinute = 1000,
                                                     .Shown = false,
                                                     .Reward = 4900,
                                                     .Slider = 0},
                                           OfferCase{.Name = "ALogoutInTheFuture",
                                                     .Minutes = -30,
                                                     .PerMinute = 50,
                                                     .Shown = false,
                                                     .Reward = -1500,
                                                     .Slider = 0},
                                           OfferCase{.Name = "NoIncome",
                                                     .Minutes = 60,
                                                     .PerMinute = 0,
                                                     .Shown = false,
                                                     .Reward = 0,
                                                     .Slider = 0}),
                         TestSupport::CaseName());

TEST_F(OfflinePopupTest, TheTimeTextReadsTheTimeAwayAgainstTheCap)
{
    BuildPopupScene();
    // 90 minutes reads "1h 30m " and the cap of 120 reads "2h ", its zero minutes left out. Each
    // part ends in a space, which is why two spaces stand before the slash.
    Away(90, 120, 3);
    Offline().Initialize();
    ASSERT_TRUE(Offline().IsVisible());
    // The pretty time leaves out parts that are zero.
    EXPECT_EQ(Text(Offline().txtOfflineEarningMaxTime), "1h 30m  / 2h ");
}

TEST_F(OfflinePopupTest, ClosingPaysTheStoredAmountOnceAndRestartsTheTimeAway)
{
    BuildPopupScene();
    Away(180, 120, 50);
    Offline().Initialize();
    ASSERT_TRUE(Offline().IsVisible());
    // A reward estimated again on closing would be 120 * 1 = 120, so the 6000 checked below can
    // only be the stored amount.
    s_IncomePerMinute = 1; // a later estimate does not change the offer
    Seconds(1);            // the close button shows after its delay

    Offline().buttonClose->Press();

    EXPECT_FALSE(Offline().IsVisible());
    EXPECT_EQ(Cash().Amount(), 6000);
    EXPECT_EQ(DB_PlayerProgress::E_Default()->LastLogoutTime(), LocalNow());
    const auto sources = NamedEvents("currency_source");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].value("source", ""), "Offline_Earning");
    const auto collected = NamedEvents("collect_offline_earnings");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(Lower(collected[0].value("is_double_earnings", "")), "false");
    EXPECT_EQ(collected[0].value("amount", ""), "6000");
    // The event reports all 180 minutes although the amount was computed from the capped 120.
    EXPECT_NEAR(std::stod(collected[0].value("offline_minute", "0")), 180.0, 1e-6) << "the uncapped minutes";

    // The logout time is now the present, so this call finds no time away and stays under the
    // minimum.
    Offline().Initialize();
    EXPECT_FALSE(Offline().IsVisible()) << "the same time away is not offered again";
}

TEST_F(OfflinePopupTest, TheSavedPaymentCarriesTheNewLogoutTime)
{
    BuildPopupScene();
    Away(180, 120, 50);
    Offline().Initialize();
    // Called directly, so the test does not have to wait for the close button to appear.
    Offline().CollectDefaultReward();
    RunFrame(); // the payment's save is written at the frame's end

    // A crash now: the next launch reads the file.
    DB_PlayerProgress::E_Default()->SetLastLogoutTime(LocalNow().AddHours(-5));
    // Memory holds a logout five hours back at this point, and the load has to replace it with the
    // saved one. Had the payment been saved with the old logout time, the next launch would offer
    // the same hours again.
    ASSERT_EQ(Data().LoadFile(), QF::Core::Data::eLoadResult::Loaded);
    EXPECT_EQ(DB_PlayerProgress::E_Default()->LastLogoutTime(), LocalNow());
    EXPECT_EQ(Cash().Amount(), 6000);
}

TEST_F(OfflinePopupTest, AnEarnedAdPaysTwiceTheStoredAmountAsTheDoubleAndCloses)
{
    BuildPopupScene(eAdViewResult::Completed);
    Away(180, 120, 50);
    Offline().Initialize();
    ASSERT_TRUE(Offline().IsVisible());

    Offline().buttonCollectDouble->Press();
    // Time for the simulated ad to finish; the payment and the closing follow from its result.
    Seconds(1);

    EXPECT_FALSE(Offline().IsVisible());
    // The stored amount is 120 * 50 = 6000, and the completed ad doubles it.
    EXPECT_EQ(Cash().Amount(), 12000);
    const auto sources = NamedEvents("currency_source");
    // One event means that the double is paid as a single sum under its own source, not as the
    // normal payment plus a second one.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].value("source", ""), "Offline_Earning_Double");
    const auto collected = NamedEvents("collect_offline_earnings");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(Lower(collected[0].value("is_double_earnings", "")), "true");
    EXPECT_EQ(collected[0].value("amount", ""), "12000") << "twice the amount reported";
    EXPECT_EQ(DB_PlayerProgress::E_Default()->LastLogoutTime(), LocalNow());
}

TEST_F(OfflinePopupTest, AnAdClosedEarlyLeavesThePopupOpenWithItsAmount)
{
    BuildPopupScene(eAdViewResult::ClosedEarly);
    Away(180, 120, 50);
    Offline().Initialize();
    // Kept for comparison: an ad that was not earned must not restart the time away, or the
    // pending offer would lose its basis.
    const auto logout = DB_PlayerProgress::E_Default()->LastLogoutTime();

    Offline().buttonCollectDouble->Press();
    Seconds(1);

    EXPECT_TRUE(Offline().IsVisible());
    EXPECT_EQ(Cash().Amount(), 0);
    EXPECT_EQ(DB_PlayerProgress::E_Default()->LastLogoutTime(), logout);
    EXPECT_TRUE(NamedEvents("collect_offline_earnings").empty());

    // The second spent on the ad also covers the delay after which the close button appears.
    Offline().buttonClose->Press();
    EXPECT_EQ(Cash().Amount(), 6000) << "closing still collects the single amount";
}

// The vault's current-step formula is the vault's to build; here a locked item's current step is the step
// it would unlock at (its first, or the one named).
class OfflineVaultTest : public OfflinePopupTest
{
protected:
    void SetUp() override
    {
        // Registered before the base set-up and removed after the base tear-down, so the formula
        // is there for the whole life of the base fixture. The registry is global, and without the
        // removal the formula would stay for later tests.
        Db::CalculatorRegistry::Global().Register<Db::Value>(
            std::string(kFormula),
            [](const Db::CalculatorContext& _context) -> Db::Value
            {
                // The reference cast throws std::bad_cast if the formula is ever evaluated on a
                // row of another type.
                const auto steps = dynamic_cast<const DB_VaultItem&>(_context.Row).FillItemUpgrade();
                // An item without steps, or an index past its last step, has no current step and
                // yields an empty value.
                if (steps.empty() || s_Step >= static_cast<int>(steps.size()))
                    return {};
                return Db::RowPtr(steps[static_cast<std::size_t>(s_Step)]);
            });
        OfflinePopupTest::SetUp();
    }
    void TearDown() override
    {
        OfflinePopupTest::TearDown();
        Db::CalculatorRegistry::Global().Unregister(kFormula);
    }

    static constexpr std::string_view kFormula = "VaultItem.CurrentUpgrade";
    // Static because the formula's lambda captures nothing and reads it at each evaluation. It
    // keeps its value between tests, so a test sets it before Initialize.
    static inline int s_Step = 0;
};

TEST_F(OfflineVaultTest, TheCapsVaultItemShowsItsIconAndMultiplierEvenWhileLocked)
{
    BuildPopupScene();
    // Looked up by its effect, so the test does not depend on the item's name or place in the
    // table.
    const auto item =
        DB_VaultItem::FindEntity([](const DB_VaultItem& _item)
                                 { return _item.Effect() == eVaultItemEffectType::OfflineEarningMaxMinute; });
    ASSERT_NE(item, nullptr);
    // The unchanged reward below depends on the item being locked.
    ASSERT_FALSE(item->IsUnlocked());
    Away(180, 120, 50);

    // The second pass shows that Initialize asks for the current step again and does not keep the
    // first multiplier.
    for (const auto& [step, text] : {std::pair{0, "x1.5"}, std::pair{1, "x2"}})
    {
        s_Step = step;
        Offline().Initialize();
        ASSERT_TRUE(Offline().IsVisible());
        EXPECT_EQ(Offline().imgOfflineEarningMaxTimeVaultIcon->sprite(), "icon/vault-night-manager");
        EXPECT_EQ(Text(Offline().txtOfflineEarningMaxTimeMultiplier), text);
        // The cap stays at 120 minutes, so 120 * 50 = 6000. If the locked x1.5 counted, the cap
        // would be 180 and the reward 9000.
        EXPECT_EQ(Offline().Reward(), 6000) << "the cap counts only unlocked items";
        // Hidden again so that the visibility check of the next pass proves a new show.
        Offline().Hide({}, {}, false);
    }
}

} // namespace
