#include "support/GameWorldTest.h"

#include <DB_PlayerProgress.h>
#include <DB_PurchasedShopItem.h>
#include <DB_ShopItem.h>
#include <DB_ShopNoAds.h>
#include <DB_ViewReward.h>

namespace
{

using ShopColumnsTest = GameWorldTest;

TEST_F(ShopColumnsTest, NoAdsIsActiveOnceAPurchaseRecordGrantsIt)
{
    const auto noAds = DB_ShopNoAds::E_Default();
    std::shared_ptr<DB_ShopItem> noAdsItem;
    std::shared_ptr<DB_ShopItem> otherItem;
    DB_ShopItem::ForEachEntity(
        [&](DB_ShopItem& _item)
        {
            const auto reward = _item.Item();
            const bool grantsNoAds = reward && Db::SameRow(&reward->Row(), noAds.get());
            auto& slot = grantsNoAds ? noAdsItem : otherItem;
            if (!slot)
                slot = DB_ShopItem::GetEntity(_item.Id());
        });
    ASSERT_TRUE(noAdsItem);
    ASSERT_TRUE(otherItem);
    EXPECT_FALSE(noAds->IsActive());

    auto record = DB_PurchasedShopItem::NewEntity(*DB_PlayerProgress::E_Default());
    record->SetItem(otherItem);
    EXPECT_FALSE(noAds->IsActive()) << "another item's record";
    record->SetItem(noAdsItem);
    EXPECT_TRUE(noAds->IsActive());
}

} // namespace
