/*
 * Checks the shop's database rows against each other without buying anything: categories, items,
 * store products, bundles and packs. The tests walk the tables and follow the links from row to
 * row, so a missing link or an odd value shows up here rather than in a purchase. Most walks run
 * in a lambda, where a failed ASSERT leaves the lambda for that row and the walk goes on to the
 * next. The fixed row counts have to be changed along with the data.
 */
#include "support/GameWorldTest.h"

#include <DB_Currency.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_LootBox.h>
#include <DB_Shop.h>
#include <DB_ShopBundle.h>
#include <DB_ShopBundleItem.h>
#include <DB_ShopBundleOfferPopupItemPrefab.h>
#include <DB_ShopBundleOfferPopupPrefab.h>
#include <DB_ShopCashPack.h>
#include <DB_ShopCategoryPrefab.h>
#include <DB_ShopItem.h>
#include <DB_ShopItemPrefab.h>
#include <DB_ShopNoAds.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using ShopRowsTest = GameWorldTest;

// An item without a reward counts as no match instead of being dereferenced.
bool IsRow(const std::shared_ptr<DB_ViewReward>& _reward, const Db::TableRow& _row)
{
    return _reward && _reward->Row() == _row;
}

// Asks for the type of the row behind a reward, where IsRow asks for one particular row. The cast
// is to a pointer, so another type gives null and hence false.
template <class TRow> bool IsOf(const std::shared_ptr<DB_ViewReward>& _reward)
{
    return _reward && dynamic_cast<const TRow*>(&_reward->Row()) != nullptr;
}

TEST_F(ShopRowsTest, CategoriesShowInTheirOrderWithItems)
{
    const std::vector<DB_Shop::Ptr> named = {DB_Shop::E_Bundles(),   DB_Shop::E_CashPacks(),
                                             DB_Shop::E_LootBoxes(), DB_Shop::E_BoostPacks(),
                                             DB_Shop::E_GemsPacks(), DB_Shop::E_SkipItPacks()};
    // Ties the list to the table: a seventh category fails here until it is given its place above.
    ASSERT_EQ(DB_Shop::CountEntities(), static_cast<int>(named.size()));
    for (std::size_t i = 0; i < named.size(); ++i)
    {
        ASSERT_NE(named[i], nullptr) << i;
        SCOPED_TRACE(named[i]->name());
        // The position in the list is the expected index, so Bundles must hold 0 and SkipItPacks
        // 5.
        EXPECT_EQ(named[i]->Index(), static_cast<int>(i));
        EXPECT_TRUE(named[i]->IsActive());
        ASSERT_NE(named[i]->LabelPrefab(), nullptr);
        EXPECT_FALSE(named[i]->LabelPrefab()->Prefab().Path.empty());
        EXPECT_FALSE(named[i]->FillShopItem().empty());
    }
    EXPECT_EQ(DB_Shop::E_BoostPacks()->LayoutType(), eShopLayoutType::Grid2X);
    EXPECT_EQ(DB_Shop::E_GemsPacks()->LayoutType(), eShopLayoutType::Grid3X);
}

// The heads-up display's free box is the first item of "Loot Boxes".
TEST_F(ShopRowsTest, FirstLootBoxItemIsAFreeDailyBox)
{
    // Relies on FillShopItem keeping the display order, since the front item is taken as the free
    // box.
    const auto items = DB_Shop::E_LootBoxes()->FillShopItem();
    ASSERT_FALSE(items.empty());
    const auto& freeBox = items.front();
    EXPECT_TRUE(IsOf<DB_LootBox>(freeBox->Item()));
    EXPECT_EQ(freeBox->Price(), 0);
    // The price of 0 must not be in real money, which would tie a free box to a store product.
    EXPECT_NE(*freeBox->PriceCurrency(), *DB_Currency::E_RealMoney());
    // Limit and repurchase time work together: the limit stops a second box, and the time brings
    // it back.
    EXPECT_GT(freeBox->PurchaseLimit(), 0);
    EXPECT_GT(freeBox->RePurchaseTimeLimit(), 0.0F);
}

// Products are registered and bought under the Android id but priced by the iOS id: unequal ids would leave
// every real-money price on its fallback text.
TEST_F(ShopRowsTest, CatalogueProductIdsAreEqualAndUnique)
{
    ASSERT_EQ(DB_InAppPurchaseCatalog::CountEntities(), 11);
    std::set<std::string> ids;
    DB_InAppPurchaseCatalog::ForEachEntity(
        [&](DB_InAppPurchaseCatalog& _product)
        {
            SCOPED_TRACE(_product.name());
            EXPECT_FALSE(_product.DRDProductID().empty());
            EXPECT_EQ(_product.IOSProductID(), _product.DRDProductID());
            // insert reports false for an id already in the set, so the second product to use an
            // id is the one named.
            EXPECT_TRUE(ids.insert(_product.DRDProductID()).second)
                << "repeated id " << _product.DRDProductID();
            EXPECT_FALSE(_product.AttributionEventID().empty());
            EXPECT_GT(_product.Price(), 0.0F);
        });
}

TEST_F(ShopRowsTest, ItemsArePayableInTheirCurrency)
{
    EXPECT_EQ(DB_ShopItem::CountEntities(), 26);
    std::set<std::string> currencies;
    std::set<Db::DatabaseId> sold;
    DB_ShopItem::ForEachEntity(
        [&](DB_ShopItem& _item)
        {
            SCOPED_TRACE(_item.name());
            // Has to stop this row's checks, since the next line dereferences the currency.
            ASSERT_NE(_item.PriceCurrency(), nullptr);
            const std::string currency = _item.PriceCurrency()->name();
            currencies.insert(currency);
            EXPECT_TRUE(currency == "Gem" || currency == "RealMoney" || currency == "AdWatch") << currency;
            // Checks both directions: a real-money item without a product fails, and so does a gem
            // or ad item with one.
            EXPECT_EQ(_item.IAPProduct() != nullptr, currency == "RealMoney");
            if (_item.IAPProduct())
                sold.insert(_item.IAPProduct()->Id());
            // A gem item may be free, but a price in money or ad watches starts at 1.
            EXPECT_GE(_item.Price(), currency == "Gem" ? 0 : 1);
            EXPECT_NE(_item.Item(), nullptr);
            EXPECT_GE(_item.Amount(), 1);
            // Counts the ads watched so far towards a price; a nonzero start would shorten the
            // first purchase.
            EXPECT_EQ(_item.AmountPaid(), 0);
            ASSERT_NE(_item.Prefab(), nullptr);
            EXPECT_FALSE(_item.Prefab()->Prefab().Path.empty());
            EXPECT_FALSE(_item.DefaultIcon().Path.empty());
            EXPECT_GE(_item.DiscountPercent(), 0.0F);
            // A bundle's button lists its contents, so it needs the bundle template and no other item may use
            // it.
            const bool isBundle = IsOf<DB_ShopBundle>(_item.Item());
            EXPECT_EQ(_item.Prefab()->name() == "Bundle Button", isBundle);
        });
    // Checked after the walk, to show that each of the three allowed currencies is really in use.
    EXPECT_EQ(currencies, (std::set<std::string>{"AdWatch", "Gem", "RealMoney"}));
    // The set holds each sold product once, however many items sell it, so equal sizes mean that
    // no product is left out.
    EXPECT_EQ(static_cast<int>(sold.size()), DB_InAppPurchaseCatalog::CountEntities())
        << "a product nobody sells";
}

// The no-ads entitlement counts while a record of an item granting it exists; a repurchase reset would not
// take it away, and a bundle grants it through the record of the separate non-consumable item.
TEST_F(ShopRowsTest, NoAdsIsSoldOnceAsANonConsumableProduct)
{
    const auto noAds = DB_ShopNoAds::E_Default();
    ASSERT_NE(noAds, nullptr);
    const auto items =
        DB_ShopItem::FindEntities([&](const DB_ShopItem& _item) { return IsRow(_item.Item(), *noAds); });
    // Exactly one item, which also makes the front element below valid.
    ASSERT_EQ(items.size(), 1U);
    const auto& item = items.front();
    EXPECT_EQ(*item->PriceCurrency(), *DB_Currency::E_RealMoney());
    ASSERT_NE(item->IAPProduct(), nullptr);
    EXPECT_EQ(item->IAPProduct()->ProductType(), eProductType::NonConsumable);
    EXPECT_EQ(item->PurchaseLimit(), 1);
    // No repurchase time, so the limit of 1 is final.
    EXPECT_LE(item->RePurchaseTimeLimit(), 0.0F);
}

TEST_F(ShopRowsTest, BundlesAreSoldAndFilledWithRewards)
{
    // Without this, an empty table would pass, as the walk below would check nothing.
    ASSERT_GT(DB_ShopBundle::CountEntities(), 0);
    DB_ShopBundle::ForEachEntity(
        [](DB_ShopBundle& _bundle)
        {
            SCOPED_TRACE(_bundle.name());
            const auto sellers = DB_ShopItem::FindEntities([&](const DB_ShopItem& _item)
                                                           { return IsRow(_item.Item(), _bundle); });
            // A bundle with no seller could not be bought, and the next check reads the first
            // seller.
            ASSERT_EQ(sellers.size(), 1U);
            EXPECT_EQ(*sellers.front()->Shop(), *DB_Shop::E_Bundles());
            EXPECT_GT(_bundle.OfferPopupShowInterval(), 0.0F);
            EXPECT_GT(_bundle.OfferPopupShowingDuration(), 0.0F);
            ASSERT_NE(_bundle.OfferPopupPrefab(), nullptr);
            EXPECT_FALSE(_bundle.OfferPopupPrefab()->Prefab().Path.empty());
            // From here, the state that changes during play: a new game must start with no offer
            // active, bought or shown.
            EXPECT_FALSE(_bundle.ItemActive());
            EXPECT_FALSE(_bundle.PurchasedBundle());
            EXPECT_EQ(_bundle.OfferPopupLastShownMinute(), 0.0F);

            const auto contents = _bundle.FillShopBundleItem();
            EXPECT_GE(contents.size(), 1U);
            EXPECT_LE(contents.size(), 3U) << "the offer templates show three contents";
            for (const auto& content : contents)
            {
                SCOPED_TRACE(content->name());
                // Stops this bundle's checks before the missing reward is used below.
                ASSERT_NE(content->ShopItem(), nullptr);
                EXPECT_FALSE(IsOf<DB_ShopBundle>(content->ShopItem())) << "the reward sink grants no bundle";
                EXPECT_GE(content->Amount(), 1);
                EXPECT_FALSE(content->DefaultIcon().Path.empty());
                ASSERT_NE(content->OfferPopupItemPrefab(), nullptr);
                EXPECT_FALSE(content->OfferPopupItemPrefab()->Prefab().Path.empty());
            }
        });
}

TEST_F(ShopRowsTest, PackCategoriesGrantTheirReward)
{
    for (const auto& item : DB_Shop::E_CashPacks()->FillShopItem())
    {
        SCOPED_TRACE(item->name());
        // An ASSERT, since the row is read as a cash pack right after. In this plain loop it ends
        // the whole test, unlike in the lambdas above.
        ASSERT_TRUE(IsOf<DB_ShopCashPack>(item->Item()));
        const auto pack = Db::RowAs<DB_ShopCashPack>(item->Item()->Row().Self());
        EXPECT_GT(pack->MultiplierMinute(), 0.0F);
        EXPECT_GT(pack->MinRewardAmount(), 0);
    }
    // Gem and ticket packs point straight at the currency row, so the row itself is compared and
    // not just its type.
    for (const auto& item : DB_Shop::E_GemsPacks()->FillShopItem())
        EXPECT_TRUE(IsRow(item->Item(), *DB_Currency::E_Gem())) << item->name();
    for (const auto& item : DB_Shop::E_SkipItPacks()->FillShopItem())
        EXPECT_TRUE(IsRow(item->Item(), *DB_Currency::E_SkipIt())) << item->name();
}

} // namespace
