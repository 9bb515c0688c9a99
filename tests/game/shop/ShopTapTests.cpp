/*
 * Drives shop purchases by mouse taps and direct buys, and follows the message on screen from
 * loading to success or failure. Each test waits fixed spans of game time and then asks what is
 * shown, so the waits add up and their order matters. Pictures are written on the way only in
 * builds that define a screenshot directory.
 */
#include "ShopPurchaseTest.h"
#include "support/Screenshot.h"

#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenShop.h"

#include <chrono>
#include <string>

namespace
{

using namespace std::chrono_literals;
using QF::Game::UI::Screens::Game::UIScreenGame;

// The player's taps on the running game, with its pictures drawn in real fonts.
class ShopTapTest : public ShopPurchaseTest
{
protected:
    void BeforeStart() override
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        TestScreenshot::UseRealFonts();
#endif
    }
    void SetUp() override
    {
        ShopPurchaseTest::SetUp();
        // The splash's hide and the game screen's first pass.
        TapDriver::WaitSeconds(1.5);
    }
    void TearDown() override
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        TestScreenshot::UseDefaultFonts();
#endif
        ShopPurchaseTest::TearDown();
    }

    // Without the screenshot directory the body is empty and the name unused. A failed write marks
    // the test as failed but returns only from this helper, so the test itself goes on.
    static void Picture([[maybe_unused]] const std::string& _name)
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        std::string error;
        ASSERT_TRUE(TestScreenshot::Write(_name, error)) << error;
#endif
    }
    static bool FreeBoxShown()
    {
        const auto* button = UIScreenGame::Instance()->btnFreeBox.Get();
        return button != nullptr && button->gameObject().activeInHierarchy() && button->IsVisible();
    }
};

// The free box is the first item of "Loot Boxes": "Free Crate", free in gems, once a day, a Wooden Crate.
TEST_F(ShopTapTest, TheFreeBoxPaysAWoodenCrateAndHidesUntilItsRepurchaseTime)
{
    ASSERT_TRUE(FreeBoxShown());
    ASSERT_TRUE(m_Mouse.TapObject("BtnFreeBox"));
    TapDriver::WaitSeconds(0.5);
    EXPECT_EQ(Shown(), "loading");
    ASSERT_TRUE(m_Mouse.TapObject("BtnShop"));
    EXPECT_FALSE(QF::Game::UI::Screens::Shop::UIScreenShop::Instance()->IsVisible())
        << "the messages take every press";

    // Counted from the tap, loading shows at 0.5 s, success at 1.3 s and nothing at 2.6 s.
    TapDriver::WaitSeconds(0.8);
    ASSERT_EQ(Shown(), "success");
    Picture("shop-purchase-success.png");
    TapDriver::WaitSeconds(1.3);
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(LootBoxes("Wooden Crate"), 1);
    EXPECT_EQ(RecordCount("Free Crate"), 1);
    EXPECT_EQ(NamedEvents("add_loot_box").size(), 1u);

    TapDriver::WaitSeconds(1.1);
    EXPECT_FALSE(FreeBoxShown());
    // The waits since the tap add only about five seconds, so the box is still short of a full day
    // here.
    Advance(23h + 59min);
    TapDriver::WaitSeconds(1.1);
    EXPECT_FALSE(FreeBoxShown()) << "a minute before its repurchase time";
}

TEST_F(ShopTapTest, TheLoadingAndTheFailMessage)
{
    // An empty gem balance makes the buy fail, yet loading must still show first: it is there at
    // 0.5 s and the reason has replaced it by 1.2 s.
    Balance("Gem").SetBalance(Db::BigInteger(0));
    Buy(Item("Tickets x15"));
    TapDriver::WaitSeconds(0.5);
    ASSERT_EQ(Shown(), "loading");
    Picture("shop-purchase-loading.png");
    TapDriver::WaitSeconds(0.7);
    ASSERT_EQ(Shown(), "fail: Not Enough In-Game Currency");
    Picture("shop-purchase-fail.png");
}

} // namespace
