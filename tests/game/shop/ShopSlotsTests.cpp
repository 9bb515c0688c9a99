/*
 * Checks which shop data the save slots hold and that a purchase survives a save and a load. One
 * test hands a table of types and columns to the shared slot rules. The other fills a purchase
 * record and a bundle, turns the "Default" slot into bytes, loads them back into the same database
 * and reads the rows again by id.
 */
#include "support/GameWorldTest.h"
#include "support/PartSlots.h"

#include <DB_PlayerProgress.h>
#include <DB_PurchasedShopItem.h>
#include <DB_Shop.h>
#include <DB_ShopBundle.h>
#include <DB_ShopItem.h>
#include <db/DateTime.h>

namespace
{

using ShopSlotsTest = GameWorldTest;

TEST_F(ShopSlotsTest, DefaultHoldsThePlayerStateAndRemoteOnlyTunables)
{
    // The size is part of the type, so a new row needs a higher number than 12. With a row too
    // few, the array would still compile and end in an empty entry.
    const std::array<PartSlots::StateCase, 12> cases = {{
        {"InAppPurchaseCatalog", {}},
        {"Shop", {}},
        {"ShopBundle", {"OfferPopupLastShownMinute", "ItemActive", "ShowedDate", "PurchasedBundle"}},
        {"ShopBundleOfferPopupItemPrefab", {}},
        {"ShopBundleOfferPopupPrefab", {}},
        {"ShopCashPack", {}},
        {"ShopCategoryPrefab", {}},
        {"ShopItemPrefab", {}},
        {"ShopNoAds", {}},
        {"PurchasedShopItem", {}, true},
        {"ShopBundleItem", {}},
        {"ShopItem", {"AmountPaid"}},
    }};
    PartSlots::ExpectSlotRules(cases);
}

// The purchase pipeline creates a record without an owner and then sets it; the record is the proof of
// purchase and must come back from the save with the ad count and the bundle's offer state.
TEST_F(ShopSlotsTest, PurchaseRecordsAndOfferStateComeBackFromASave)
{
    const auto item = DB_Shop::E_CashPacks()->FillShopItem().front();
    const auto progress = DB_PlayerProgress::E_Default();
    const Db::DateTime bought = *Db::DateTime::FromParts(2026, 3, 1, 11, 45, 0, Db::eDateTimeKind::Local);
    const auto record = DB_PurchasedShopItem::NewEntity();
    record->SetPlayerProgress(progress);
    record->SetItem(item);
    record->SetPurchasedTime(bought);
    record->SetPurchasedAmount(1);
    EXPECT_EQ(record->name(), "");
    // Only the record's owner was set, so finding it here shows that the player's list follows
    // from that reference.
    const auto listed = progress->FillPurchasedShopItems();
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(*listed.front(), *record);

    item->SetAmountPaid(2);
    const auto bundle = DB_ShopBundle::GetEntity(0);
    bundle->SetItemActive(true);
    bundle->SetShowedDate(bought);
    bundle->SetOfferPopupLastShownMinute(42.5F);
    bundle->SetPurchasedBundle(true);
    // The ids are taken before the load, so the later checks compare plain values and find the
    // rows anew instead of relying on the old handles.
    const Db::DatabaseId recordId = record->Id(), itemId = item->Id(), bundleId = bundle->Id();

    const auto bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", bytes));

    const auto records = DB_PlayerProgress::E_Default()->FillPurchasedShopItems();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]->Id(), recordId);
    EXPECT_EQ(records[0]->Item()->Id(), itemId);
    EXPECT_EQ(records[0]->PurchasedTime(), bought);
    EXPECT_EQ(records[0]->PurchasedAmount(), 1);
    EXPECT_EQ(DB_ShopItem::GetEntity(itemId)->AmountPaid(), 2);
    const auto loaded = DB_ShopBundle::GetEntity(bundleId);
    EXPECT_TRUE(loaded->ItemActive());
    EXPECT_EQ(loaded->ShowedDate(), bought);
    EXPECT_FLOAT_EQ(loaded->OfferPopupLastShownMinute(), 42.5F);
    EXPECT_TRUE(loaded->PurchasedBundle());
}

} // namespace
