/*
 * Checks what the shop does with products that the store delivers again, in a small scene of
 * managers instead of the running game. The tests call OnRestoreSuccess directly and wait for no
 * frame, so payout, record and save must all be done when the call returns. The product id finds
 * the item, the item's limit can stop a repeat, and a transaction id, when given, decides whether
 * the delivery was already paid.
 */
#include "ShopTestSupport.h"
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/WalletManager.h"
#include "game/managers/RewardManager.h"
#include "game/shop/ShopManager.h"

#include <DB_CurrencyBalance.h>
#include <DB_GameSettings.h>
#include <DB_PlayerProgress.h>
#include <DB_ShopItem.h>

#include <filesystem>
#include <string>

namespace
{

using QF::Game::Components::Shop::ShopManager;

// The shop with the wallet, analytics and the reward sink; products delivered again by the store come in
// through OnRestoreSuccess.
class ShopRestoreTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build(
            "ShopScene",
            []
            {
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
                Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
                wallet->AddComponent<QF::Core::Managers::WalletManager>();
                QF::Core::Managers::WalletManager::CreateBalances(*wallet);
                Engine::GameObject::Create("Rewards")->AddComponent<QF::Game::Managers::RewardManager>();
                Engine::GameObject::Create("Shop")->AddComponent<ShopManager>();
            });
    }

    static ShopManager& Shop() { return *ShopManager::Instance(); }
    static Db::BigInteger Gems() { return DB_CurrencyBalance::E_Gem()->Amount(); }
    // A copy, so it has to be read again after each restore.
    static Db::Hashtable Held() { return DB_PlayerProgress::E_Default()->PaidStoreTransactions(); }
};

struct RestoreCase
{
    const char* Name;
    const char* Prefix;
    const char* Id;
    // When negative, it also selects the expectations for an unknown product: one log line and no
    // save file.
    int Record; // the No Ads item's count after the restore; -1 for none
};

using TestSupport::PrintTo;

class RestoreIdTest : public ShopRestoreTest, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(RestoreIdTest, FindsTheItemByPrefixAndDrdProductIdAndSavesAtOnce)
{
    const RestoreCase& row = GetParam();
    // Set before the restore, which looks for prefix plus product id: "p." and "hotel.no_ads"
    // match "p.hotel.no_ads" but not the bare id.
    DB_GameSettings::E_Default()->SetIAPProductIDPrefix(row.Prefix);
    EXPECT_TRUE(Shop().OnRestoreSuccess(row.Id)) << "nothing left to do either way";
    EXPECT_EQ(RecordCount("No Ads"), row.Record);
    EXPECT_EQ(LinesWith("No shop item is sold as").size(), row.Record < 0 ? 1u : 0u);
    if (row.Record < 0)
    {
        // Holds only if no save file was there before the restore.
        EXPECT_FALSE(std::filesystem::exists(QF::Core::Data::PlayerDataSo::SavePath())) << "nothing to save";
        return;
    }
    // Read back without a frame between: the restore's own save.
    LoadTheSaveFile();
    EXPECT_EQ(RecordCount("No Ads"), row.Record) << "in the file";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestoreIdTest,
    ::testing::Values(
        RestoreCase{.Name = "TheBareIdWithoutAPrefix", .Prefix = "", .Id = "hotel.no_ads", .Record = 1},
        RestoreCase{.Name = "ThePrefixedIdWithAPrefix", .Prefix = "p.", .Id = "p.hotel.no_ads", .Record = 1},
        RestoreCase{
            .Name = "TheBareIdWithAPrefixFindsNothing", .Prefix = "p.", .Id = "hotel.no_ads", .Record = -1},
        RestoreCase{.Name = "AnIdNoItemSells", .Prefix = "", .Id = "hotel.unknown", .Record = -1}),
    TestSupport::CaseName());

TEST_F(ShopRestoreTest, AnItemAtItsLimitIsNeitherPaidNorCountedAgain)
{
    EXPECT_TRUE(Shop().OnRestoreSuccess("hotel.no_ads"));
    // No transaction id is passed, so it is the item's limit that stops the second delivery, and
    // the answer is still true.
    EXPECT_TRUE(Shop().OnRestoreSuccess("hotel.no_ads"));
    EXPECT_EQ(RecordCount("No Ads"), 1);
}

// "Handful of Gems" is sold as "hotel.gems_80" and grants 80 gems.
TEST_F(ShopRestoreTest, ATransactionThatTheSaveHoldsAsPaidIsNotPaidAgain)
{
    const Db::BigInteger gems = Gems();
    // Puts the transaction into the state of one paid and saved before the store heard the answer.
    DB_PlayerProgress::E_Default()->SetPaidStoreTransactions({{"sim-7", std::string("hotel.gems_80")}});
    EXPECT_TRUE(Shop().OnRestoreSuccess("hotel.gems_80", "sim-7"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(RecordCount("Handful of Gems"), -1);
    EXPECT_TRUE(Held().empty()) << "the store finishes it now";

    // The same product under a new transaction is paid: the transaction decides, not the product.
    EXPECT_TRUE(Shop().OnRestoreSuccess("hotel.gems_80", "sim-8"));
    EXPECT_EQ(Gems(), gems + Db::BigInteger(80));
    EXPECT_EQ(RecordCount("Handful of Gems"), 1);
    // Already gone from memory, yet still in the file read below: the save was written while the
    // entry was held.
    EXPECT_TRUE(Held().empty());
    LoadTheSaveFile();
    EXPECT_EQ(Gems(), gems + Db::BigInteger(80)) << "in the file";
    // Should the store not hear the answer, its next delivery finds the transaction paid.
    EXPECT_EQ(Held(), (Db::Hashtable{{"sim-8", std::string("hotel.gems_80")}})) << "in the file";
}

} // namespace
