/*
 * Ends the process after a new game's story, relaunches it three hours later and checks the
 * offline earning popup from its offer to its payout. The expected reward is worked out from the
 * chapter and floor rows, apart from the popup's own calculation. A tap outside the panel must
 * then pay exactly that amount and report its source.
 */
#include "StartUpTest.h"
#include "support/Screenshot.h"
#include "support/TapDriver.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Slider/UISlider.h"
#include "game/managers/CustomerManager.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"

#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <engine/Input.h>
#include <engine/ui/Text.h>

#include <chrono>
#include <string>

namespace
{

using OfflinePopup = QF::Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning;

class OfflineRelaunchTest : public StartUpTest
{
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        Engine::Screen::SetSize(540, 960);
#if defined(HOTEL_SCREENSHOT_DIR)
        TestScreenshot::UseRealFonts();
#endif
    }
    void TearDown() override
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        // The fonts go back before the base class tears down, so that the next test does not start
        // with the real ones.
        TestScreenshot::UseDefaultFonts();
#endif
        StartUpTest::TearDown();
    }

    TapDriver m_Tap;
};

TEST_F(OfflineRelaunchTest, ARelaunchThreeHoursLaterOffersTheCappedTimeAndABackgroundTapCollectsIt)
{
    Launch();
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_TRUE(TapThroughStory(m_Tap));
    ASSERT_FALSE(OfflinePopup::Instance()->IsVisible()) << "a new game has been away for no time";

    QuitAndRestartProcess();
    // The clock moves between the quit and the next launch, so the three hours count as time away
    // and not as play.
    Advance(std::chrono::hours{3});
    Launch();
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_TRUE(RunUntil([] { return OfflinePopup::Instance()->IsVisible(); }));
    TapDriver::WaitSeconds(5); // the splash goes, the show and the close button's delay

    OfflinePopup& popup = *OfflinePopup::Instance();
    EXPECT_FLOAT_EQ(popup.sliderOfflineEarningMaxTime->value(), 120.0f) << "3 h, capped at 120 minutes";
    EXPECT_EQ(popup.txtOfflineEarningMaxTime->text(), "2h  / 2h ");
    // Only the lobby is open: each of the chapter's guests pays its price, though fewer are alive at load.
    const auto chapter = Db::RowAs<DB_Chapter>(DB_PlayerProgress::E_Default()->CurrentChapter().ToRow());
    ASSERT_NE(chapter, nullptr);
    // Fewer guests alive than the chapter's count is what gives the reward check its meaning: an
    // offer drawn from the living guests would come out lower.
    EXPECT_LT(QF::Game::Managers::CustomerManager::Instance()->CurrentCustomerCount(),
              chapter->BaseCustomerCount());
    const Db::BigInteger lobbyPrice =
        chapter->Stage()->front()->CentralAirport()->front()->PricePerMil().ToBigInteger();
    // Capped minutes times guests times lobby price. With 10 guests and a price of 5, that would
    // be 120 * 10 * 5 = 6000.
    EXPECT_EQ(popup.Reward(), 120 * chapter->BaseCustomerCount() * lobbyPrice);
#if defined(HOTEL_SCREENSHOT_DIR)
    std::string error;
    ASSERT_TRUE(TestScreenshot::Write("offline-earning-relaunch.png", error)) << error;
#endif

    auto& cash = *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(DB_Currency::E_Cash());
    // Balance and offer are both read before the tap, which closes the popup and changes the cash.
    const Db::BigInteger before = cash.Amount();
    const Db::BigInteger offered = popup.Reward();
    m_Tap.Tap({30, 930}); // the dimmed background, below the panel
    TapDriver::Wait(1);
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(cash.Amount(), before + offered);
    const auto sources = NamedEvents("currency_source");
    ASSERT_FALSE(sources.empty());
    // The last event is the one that counts, since earlier income may have reported a source too.
    EXPECT_EQ(sources.back().value("source", ""), "Offline_Earning");
}

} // namespace
