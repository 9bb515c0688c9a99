/*
 * Checks shop columns that are worked out from other rows instead of stored: whether the no-ads
 * offer is active, how an item's purchase record counts against its limit, and how much a cash
 * pack pays. Each test writes the input rows through their setters and then reads the derived
 * column from the same database. The cash pack tests also replace the calculator for the hotel's
 * income, which has to be registered before the database is created anew.
 */
#include "support/CaseName.h"
#include "support/GameWorldTest.h"

#include <DB_PlayerProgress.h>
#include <DB_PurchasedShopItem.h>
#include <DB_ShopCashPack.h>
#include <DB_ShopItem.h>
#include <DB_ShopNoAds.h>
#include <DB_ViewReward.h>
#include <db/DateTime.h>

#include <optional>

namespace
{

using ShopColumnsTest = GameWorldTest;

// Finds its two items by what they grant, not by name, so renamed shop rows don't break it.
TEST_F(ShopColumnsTest, NoAdsIsActiveOnceAPurchaseRecordGrantsIt)
{
    const auto noAds = DB_ShopNoAds::E_Default();
    std::shared_ptr<DB_ShopItem> noAdsItem;
    std::shared_ptr<DB_ShopItem> otherItem;
    DB_ShopItem::ForEachEntity(
        [&](DB_ShopItem& _item)
        {
            // An item may have no reward; it then counts as another item, and the && keeps the
            // null from being dereferenced.
            const auto reward = _item.Item();
            // Compares the rows, since the reward and the no-ads entity may be different objects
            // for the same row.
            const bool grantsNoAds = reward && Db::SameRow(&reward->Row(), noAds.get());
            auto& slot = grantsNoAds ? noAdsItem : otherItem;
            // Keeps the first match of each kind. The callback only gets a reference, so the
            // shared pointer is fetched by the item's id.
            if (!slot)
                slot = DB_ShopItem::GetEntity(_item.Id());
        });
    ASSERT_TRUE(noAdsItem);
    ASSERT_TRUE(otherItem);
    // The starting state must be inactive, or the checks after the purchase would prove nothing.
    EXPECT_FALSE(noAds->IsActive());

    auto record = DB_PurchasedShopItem::NewEntity(*DB_PlayerProgress::E_Default());
    record->SetItem(otherItem);
    EXPECT_FALSE(noAds->IsActive()) << "another item's record";
    // The same record is pointed at another item, so IsActive has to follow the present link and
    // not an answer kept from the call before.
    record->SetItem(noAdsItem);
    EXPECT_TRUE(noAds->IsActive());
}

// --- The formula columns of ShopItem

struct FormulaCase
{
    const char* Name;
    // Zero means no limit: five purchases don't reach it.
    int Limit;
    // In the table 24 hours switches repurchase on, while 0 and -1 leave it off.
    float RepurchaseHours;
    std::optional<int> Record; // the record's count; none for no record
    int PurchasedAmount;
    // Expected to compare the count with the limit: 1 of 1 is reached, 0 of 1 is not.
    bool LimitReached;
    // Follows the hours alone in these cases: it is true both with the limit reached and with the
    // count reset to 0.
    bool RepurchaseIsEnabled;
};

using TestSupport::PrintTo;

class ShopFormulaTest : public GameWorldTest, public ::testing::WithParamInterface<FormulaCase>
{
};

TEST_P(ShopFormulaTest, FollowTheItemsRecord)
{
    const FormulaCase& row = GetParam();
    // A fixed moment instead of the present one, so the time read back can be compared exactly.
    const Db::DateTime bought = *Db::DateTime::FromParts(2026, 2, 28, 8, 15, 0, Db::eDateTimeKind::Local);
    const auto item = DB_ShopItem::GetEntity("Small Cash Pack");
    item->SetPurchaseLimit(row.Limit);
    item->SetRePurchaseTimeLimit(row.RepurchaseHours);
    // Another item's record counts for nothing.
    const auto other = DB_PurchasedShopItem::NewEntity(*DB_PlayerProgress::E_Default());
    // This record is there in each case. If its 7 were counted, the case without a record would
    // give 7 instead of 0, and the first case 12 instead of 5.
    other->SetItem(DB_ShopItem::GetEntity("Medium Cash Pack"));
    other->SetPurchasedAmount(7);
    // Tests whether there is a record, not its count: a record of 0 is still created and still
    // gets its time.
    if (row.Record)
    {
        const auto record = DB_PurchasedShopItem::NewEntity(*DB_PlayerProgress::E_Default());
        record->SetItem(item);
        record->SetPurchasedAmount(*row.Record);
        record->SetPurchasedTime(bought);
    }
    EXPECT_EQ(item->PurchasedAmount(), row.PurchasedAmount);
    EXPECT_EQ(item->PurchaseLimitReached(), row.LimitReached);
    EXPECT_EQ(item->RepurchaseIsEnabled(), row.RepurchaseIsEnabled);
    // Here too the optional is tested for presence, so the record reset to 0 keeps its purchase
    // time, and only a missing record gives the default DateTime.
    EXPECT_EQ(item->LastPurchasedTime(), row.Record ? bought : Db::DateTime());
}

INSTANTIATE_TEST_SUITE_P(Table, ShopFormulaTest,
                         ::testing::Values(FormulaCase{.Name = "LimitZeroIsNeverReached",
                                                       .Limit = 0,
                                                       .RepurchaseHours = 0.0f,
                                                       .Record = 5,
                                                       .PurchasedAmount = 5,
                                                       .LimitReached = false,
                                                       .RepurchaseIsEnabled = false},
                                           FormulaCase{.Name = "LimitOneWithOneRecordIsReached",
                                                       .Limit = 1,
                                                       .RepurchaseHours = 24.0f,
                                                       .Record = 1,
                                                       .PurchasedAmount = 1,
                                                       .LimitReached = true,
                                                       .RepurchaseIsEnabled = true},
                                           FormulaCase{.Name = "ARecordResetToZeroIsBelowTheLimit",
                                                       .Limit = 1,
                                                       .RepurchaseHours = 24.0f,
                                                       .Record = 0,
                                                       .PurchasedAmount = 0,
                                                       .LimitReached = false,
                                                       .RepurchaseIsEnabled = true},
                                           FormulaCase{.Name = "NoRecordCountsZero",
                                                       .Limit = 1,
                                                       .RepurchaseHours = -1.0f,
                                                       .Record = std::nullopt,
                                                       .PurchasedAmount = 0,
                                                       .LimitReached = false,
                                                       .RepurchaseIsEnabled = false}),
                         TestSupport::CaseName());

// --- ShopCashPack.RewardAmount

struct CashPackCase
{
    const char* Name;
    // Handed to the calculator through s_PerMinute; it is not a column of the pack.
    int PerMinute;
    float MultiplierMinute;
    // The lower bound of the payout, which wins whenever the income of the minutes is smaller.
    int MinRewardAmount;
    int RewardAmount;
};

class CashPackTest : public GameWorldTest, public ::testing::WithParamInterface<CashPackCase>
{
protected:
    // Static because the calculator is a lambda in a global registry: it captures nothing and so
    // holds no pointer to a fixture that is gone after its test.
    static inline int s_PerMinute = 0;

    void SetUp() override
    {
        GameWorldTest::SetUp();
        // The hotel's income per minute, as the test sets it (the floors' own estimate draws at random).
        Db::CalculatorRegistry::Global().Register<Db::Value>(
            "CalculateOfflineEarningRewardPerMinute",
            [](const Db::CalculatorContext&) { return Db::Value(Db::BigInteger(s_PerMinute)); });
        // The old database is dropped only after the calculator is registered, and Instance() then
        // creates the new one with the test's calculator in place.
        Db::GameDatabase::ResetInstance();
        Db::GameDatabase::Instance();
    }
};

TEST_P(CashPackTest, IsTheIncomeOfItsMinutesAtLeastItsMinimum)
{
    const CashPackCase& row = GetParam();
    // Set after SetUp, which works because the lambda reads the variable when it is called and not
    // when it is registered. It must come before RewardAmount is read.
    s_PerMinute = row.PerMinute;
    const auto pack = DB_ShopCashPack::GetEntity(0);
    pack->SetMultiplierMinute(row.MultiplierMinute);
    pack->SetMinRewardAmount(Db::BigInteger(row.MinRewardAmount));
    // Compared as whole numbers, so the dropped fraction is part of what is checked.
    EXPECT_EQ(pack->RewardAmount().ToBigInteger(), Db::BigInteger(row.RewardAmount));
}

// Each result is the larger of minimum and income, the income cut to a whole number. 10 x 2.75 =
// 27.5 pays 27, not 28. 1234 x 30 = 37020 beats a minimum of 100 but loses to 50000, and a
// multiplier of 0 leaves the minimum of 500.
INSTANTIATE_TEST_SUITE_P(Table, CashPackTest,
                         ::testing::Values(CashPackCase{.Name = "TheFractionIsDropped",
                                                        .PerMinute = 10,
                                                        .MultiplierMinute = 2.75f,
                                                        .MinRewardAmount = 1,
                                                        .RewardAmount = 27},
                                           CashPackCase{.Name = "AMultiplierOfZeroGivesTheMinimum",
                                                        .PerMinute = 1234,
                                                        .MultiplierMinute = 0.0f,
                                                        .MinRewardAmount = 500,
                                                        .RewardAmount = 500},
                                           CashPackCase{.Name = "ThirtyMinutesOf1234",
                                                        .PerMinute = 1234,
                                                        .MultiplierMinute = 30.0f,
                                                        .MinRewardAmount = 100,
                                                        .RewardAmount = 37020},
                                           CashPackCase{.Name = "BelowTheMinimumGivesTheMinimum",
                                                        .PerMinute = 1234,
                                                        .MultiplierMinute = 30.0f,
                                                        .MinRewardAmount = 50000,
                                                        .RewardAmount = 50000}),
                         TestSupport::CaseName());

} // namespace
