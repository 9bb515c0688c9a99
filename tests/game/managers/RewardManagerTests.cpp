/*
 * Grants rewards of different kinds through RewardManager and checks which part of the game state
 * each one changes. Set-up builds a scene with the managers that receive rewards and records the
 * balance additions announced by four currencies. Tests call Grant and then look at database rows,
 * manager events and recorded analytics. Where a grant must leave things alone, a Snapshot taken
 * before is compared with one taken after.
 */
#include "support/ManagerSceneTest.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/WalletManager.h"
#include "game/boost/BoostManager.h"
#include "game/managers/LootBoxManager.h"
#include "game/managers/MainCharacterInventoryManager.h"
#include "game/managers/RewardManager.h"

#include <DB_ActiveBoost.h>
#include <DB_Boost.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemRarity.h>
#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>
#include <DB_LootBox.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_MainCharacterLootBoxInventory.h>
#include <DB_ShopBundle.h>
#include <DB_ShopCashPack.h>
#include <DB_ShopNoAds.h>

#include <map>
#include <string>

namespace
{

using Db::BigInteger;
using QF::Core::Data::Local::Wallet::CurrencyBalance;
using QF::Core::Managers::WalletManager;
using QF::Game::Managers::RewardManager;

class RewardManagerTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build(
            "RewardScene",
            []
            {
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
                Engine::GameObject::Create("Ads")->AddComponent<QF::Core::Managers::AdManager>();
                Engine::GameObject::Create("Rewards")->AddComponent<RewardManager>();
                Engine::GameObject::Create("Inventory")
                    ->AddComponent<QF::Game::Managers::MainCharacterInventoryManager>();
                Engine::GameObject::Create("LootBoxes")->AddComponent<QF::Game::Managers::LootBoxManager>();
                Engine::GameObject::Create("Boosts")
                    ->AddComponent<QF::Game::Components::Boost::BoostManager>();
                Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
                wallet->AddComponent<WalletManager>();
                // The balances are created on the wallet object inside the scene builder, so they
                // exist when the subscriptions below look them up by name.
                WalletManager::CreateBalances(*wallet);
            });
        // Each handler keeps its own copy of the pointer to the name. The names are string
        // literals, so the pointer stays valid for as long as the handler is connected.
        for (const char* name : {"Cash", "Gem", "SkipIt", "Star"})
            m_Subscriptions += Balance(name).ActionAddBalance.Connect(
                [this, name](Engine::GameObject* _sender, float _duration, bool _override) {
                    m_Adds.push_back({name, _sender, _duration, _override});
                });
    }

    static CurrencyBalance& Balance(const std::string& _name)
    {
        return *WalletManager::Instance()->GetCurrencyBalance(_name);
    }
    // The fixed source text is what the analytics event is expected to report. A null reward is
    // allowed and grants nothing.
    static void Grant(const DB_ViewReward* _reward, long _amount, Engine::GameObject* _sender = nullptr)
    {
        RewardManager::Instance()->GrantReward(_reward, BigInteger(_amount), "Tutorial_Free", _sender);
    }

    // Everything a grant can change.
    struct Snapshot
    {
        std::map<std::string, BigInteger> Balances;
        int Items = 0;
        int LootBoxes = 0;
        int ActiveBoosts = 0;
        // The defaulted comparison covers each field, so a field added here is checked by the
        // "changes nothing" tests as soon as Take fills it.
        bool operator==(const Snapshot&) const = default;
    };
    // Balances are keyed by row name and the other fields are row counts. A change inside an
    // existing inventory or boost row therefore does not show up in a comparison.
    static Snapshot Take()
    {
        Snapshot snapshot;
        DB_CurrencyBalance::ForEachEntity([&](DB_CurrencyBalance& _row)
                                          { snapshot.Balances[_row.Name()] = _row.Amount(); });
        snapshot.Items = DB_MainCharacterItemInventory::CountEntities();
        snapshot.LootBoxes = DB_MainCharacterLootBoxInventory::CountEntities();
        snapshot.ActiveBoosts = DB_ActiveBoost::CountEntities();
        return snapshot;
    }

    // The arguments of one ActionAddBalance call, together with the currency that raised it.
    struct Add
    {
        std::string Balance;
        Engine::GameObject* Sender;
        float Duration;
        bool Override;
    };
    std::vector<Add> m_Adds;
    // Declared after m_Adds and so destroyed before it, since members are destroyed in reverse
    // order and the handlers write to that vector.
    Engine::Connections m_Subscriptions;
};

// Both grants name the button as sender. The gem addition passes it on, while the star addition
// arrives with a null sender, so the star particles have no starting point.
TEST_F(RewardManagerTest, CurrenciesGoToTheWalletAndExperienceFliesNoParticles)
{
    Engine::GameObject* button = Engine::GameObject::Create("Button");
    const BigInteger gems = Balance("Gem").Amount();
    Grant(DB_Currency::E_Gem().get(), 5, button);
    Grant(DB_Currency::E_Star().get(), 8, button);

    EXPECT_EQ(Balance("Gem").Amount(), gems + 5);
    EXPECT_EQ(Balance("Star").Amount(), BigInteger(8));
    ASSERT_EQ(m_Adds.size(), 2u);
    EXPECT_EQ(m_Adds[0].Sender, button);
    EXPECT_FLOAT_EQ(m_Adds[0].Duration, 0.15f);
    EXPECT_TRUE(m_Adds[0].Override);
    EXPECT_EQ(m_Adds[1].Balance, "Star");
    EXPECT_EQ(m_Adds[1].Sender, nullptr) << "experience never flies particles";
    EXPECT_TRUE(m_Adds[1].Override);
    EXPECT_EQ(NamedEvents("currency_source").back()["source"], "Tutorial_Free");
}

// Items and blueprints share one inventory and add a row per unit: an amount of 3 gives three rows
// and three ActionItemAdded events. Zero and negative amounts add nothing. Loot boxes go to an
// inventory of their own and raise no item event.
TEST_F(RewardManagerTest, CountedRewardsAddOneRowPerUnit)
{
    struct Case
    {
        const char* Name;
        const DB_ViewReward* Reward;
        long Amount;
        int Items;
        int LootBoxes = 0;
    };
    // These handles stay alive for the whole test because the cases below hold only raw pointers
    // to the rewards.
    const auto item = DB_CharacterItem::GetEntity(0);
    const auto blueprint = DB_CharacterItemBluePrint::GetEntity(0);
    const auto lootBox = DB_LootBox::GetEntity(0);
    const Case cases[] = {
        {.Name = "three items", .Reward = item.get(), .Amount = 3, .Items = 3},
        {.Name = "no item", .Reward = item.get(), .Amount = 0, .Items = 0},
        {.Name = "negative items", .Reward = item.get(), .Amount = -2, .Items = 0},
        {.Name = "two blueprints", .Reward = blueprint.get(), .Amount = 2, .Items = 2},
        {.Name = "two loot boxes", .Reward = lootBox.get(), .Amount = 2, .Items = 0, .LootBoxes = 2},
    };
    int itemEvents = 0;
    Engine::Connections subscriptions;
    subscriptions += QF::Game::Managers::MainCharacterInventoryManager::Instance()->ActionItemAdded.Connect(
        [&] { ++itemEvents; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The rows pile up from case to case, so each case is judged by the difference from its
        // own snapshot, and the event counter starts again at zero.
        const Snapshot before = Take();
        itemEvents = 0;
        Grant(c.Reward, c.Amount);
        const Snapshot after = Take();
        EXPECT_EQ(after.Items - before.Items, c.Items);
        EXPECT_EQ(itemEvents, c.Items);
        EXPECT_EQ(after.LootBoxes - before.LootBoxes, c.LootBoxes);
        EXPECT_EQ(after.Balances, before.Balances);
    }
    // These totals cover the whole loop. Three items and two blueprints were added, but only the
    // three items were reported.
    EXPECT_EQ(NamedEvents("add_character_item").size(), 3u) << "blueprints report nothing";
    EXPECT_EQ(NamedEvents("add_loot_box").size(), 2u);
}

// The amount passed to the grant is ignored: granting 7 raises the cash by one RewardAmount, not
// by seven.
TEST_F(RewardManagerTest, ACashPackPaysItsRewardAmountOnceWithoutSortingOverride)
{
    const auto pack = DB_ShopCashPack::GetEntity(0);
    const BigInteger reward = pack->RewardAmount().ToBigInteger();
    // With a reward of zero the balance check below would pass even if nothing had been paid.
    ASSERT_GT(reward, 0);
    const BigInteger cash = Balance("Cash").Amount();
    Grant(pack.get(), 7);
    EXPECT_EQ(Balance("Cash").Amount(), cash + reward);
    ASSERT_EQ(m_Adds.size(), 1u);
    EXPECT_FALSE(m_Adds[0].Override);
}

// The amount does not multiply a boost, so granting 5 activates it once. Granting it again while
// it runs adds its duration to the end time instead of creating a second row: with duration D the
// end moves from start + D to start + 2D.
TEST_F(RewardManagerTest, ABoostIsActivatedOnceWhateverTheAmount)
{
    std::shared_ptr<DB_Boost> timed;
    DB_Boost::ForEachEntity(
        [&](DB_Boost& _boost)
        {
            // Takes the first time-based boost, since the end-time checks need a duration. The
            // loop hands out only a reference, so an owning handle is fetched by id.
            if (!timed && _boost.BoostEffectType() == eBoostEffectType::TimeBased)
                timed = DB_Boost::GetEntity(_boost.Id());
        });
    ASSERT_TRUE(timed);
    int activations = 0;
    Engine::Connections subscriptions;
    subscriptions += QF::Game::Components::Boost::BoostManager::Instance()->OnBoostActivated.Connect(
        [&] { ++activations; });

    Grant(timed.get(), 5);
    EXPECT_EQ(activations, 1);
    ASSERT_EQ(DB_ActiveBoost::CountEntities(), 1);
    const auto active = DB_ActiveBoost::GetEntity(0);
    EXPECT_EQ(active->EndTime(), active->StartTime().AddMinutes(timed->Duration()));

    Grant(timed.get(), 1);
    EXPECT_EQ(DB_ActiveBoost::CountEntities(), 1) << "a second grant extends the running boost";
    // The handle fetched before the second grant is still used here, so the extension must have
    // been made on the same row.
    EXPECT_EQ(active->EndTime(), active->StartTime().AddMinutes(2.0 * timed->Duration()));
    const auto boosts = NamedEvents("activate_boost");
    ASSERT_EQ(boosts.size(), 2u);
    EXPECT_EQ(boosts[0]["add_time"], "False");
    EXPECT_EQ(boosts[1]["add_time"], "True");
}

// The purchase acts on the ad manager alone. The snapshot comparison also rules out new items,
// loot boxes and boosts.
TEST_F(RewardManagerTest, NoAdsDestroysTheBannerAndChangesNoBalance)
{
    int destroyed = 0;
    Engine::Connections subscriptions;
    subscriptions +=
        QF::Core::Managers::AdManager::Instance()->ActionBannerDestroyed.Connect([&] { ++destroyed; });
    const Snapshot before = Take();
    Grant(DB_ShopNoAds::E_Default().get(), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(QF::Core::Managers::AdManager::Instance()->IsBannerLoaded());
    EXPECT_EQ(Take(), before);
}

// Covers a null reward and two kinds that RewardManager does not pay out. Besides the unchanged
// snapshot, no addition may be announced and no service call recorded.
TEST_F(RewardManagerTest, NoneBundlesAndRaritiesChangeNothing)
{
    const Snapshot before = Take();
    Grant(nullptr, 5);
    Grant(DB_ShopBundle::GetEntity(0).get(), 5);
    Grant(DB_CharacterItemRarity::E_Rare().get(), 5);
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(m_Adds.empty());
    EXPECT_TRUE(Platform::ServiceRecorder::Records().empty());
}

} // namespace
