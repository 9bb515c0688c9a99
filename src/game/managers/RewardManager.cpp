/*
 * Works out which table a reward row belongs to by trying one cast after another, and passes the
 * grant to the singleton that owns that kind of possession. The first matching branch ends the
 * call, so one reward reaches one owner. Currencies are handed over as a single sum, while items
 * and loot boxes go through Repeat one unit at a time. If the owner does not exist at that moment,
 * the reward is dropped without an error.
 */
#include "game/managers/RewardManager.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/managers/WalletManager.h"
#include "game/boost/BoostManager.h"
#include "game/managers/LootBoxManager.h"
#include "game/managers/MainCharacterInventoryManager.h"

#include <DB_Boost.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_Currency.h>
#include <DB_LootBox.h>
#include <DB_ShopCashPack.h>
#include <DB_ShopNoAds.h>
#include <DB_ViewReward.h>

#include <cstdint>

namespace QF::Game::Managers
{
namespace
{

constexpr float kParticleDuration = 0.15f;

// Units of a counted reward: the loop counts with a 32-bit counter against the amount.
template <class Fn> void Repeat(const Db::BigInteger& _amount, Fn&& _each)
{
    // An amount of 3 calls _each for i = 0, 1 and 2; zero or a negative amount does not call it at
    // all.
    for (std::int32_t i = 0; Db::BigInteger(i) < _amount; ++i)
        _each();
}

// Gives null without a wallet manager, so callers test the result before adding to it.
Core::Data::Local::Wallet::CurrencyBalance* BalanceOf(const std::shared_ptr<DB_Currency>& _currency)
{
    auto* wallet = Core::Managers::WalletManager::Instance();
    return wallet != nullptr ? wallet->GetCurrencyBalance(_currency) : nullptr;
}

} // namespace

void RewardManager::GrantReward(const DB_ViewReward* _reward, const Db::BigInteger& _amount,
                                std::string_view _source, Engine::GameObject* _sender)
{
    if (_reward == nullptr)
        return;
    const Db::TableRow& row = _reward->Row();

    // The pointer form of the cast yields null for a row of another table, which lets the chain
    // move on to the next kind.
    if (const auto* currency = dynamic_cast<const DB_Currency*>(&row))
    {
        // The row arrives as a plain reference; looking it up again by id gives the shared pointer
        // that the wallet call takes.
        if (auto* balance = BalanceOf(DB_Currency::GetEntity(currency->Id())))
        {
            // Experience never flies particles.
            Engine::GameObject* sender = currency->Name() == "Star" ? nullptr : _sender;
            balance->AddBalance(_amount, _source, sender, kParticleDuration, true);
        }
        return;
    }
    if (dynamic_cast<const DB_CharacterItem*>(&row) != nullptr ||
        dynamic_cast<const DB_CharacterItemBluePrint*>(&row) != nullptr)
    {
        // Both item tables are reached through one view, so AddItem needs no case per table. A
        // further table added to the test above must implement this view too.
        const auto* item = dynamic_cast<const DB_ViewMainCharacterInventoryItem*>(&row);
        if (auto* inventory = MainCharacterInventoryManager::Instance())
            Repeat(_amount, [&] { inventory->AddItem(*item, _source, 0, true); });
        return;
    }
    if (const auto* lootBox = dynamic_cast<const DB_LootBox*>(&row))
    {
        if (auto* boxes = LootBoxManager::Instance())
        {
            // Looked up once, since all units of the grant are the same box row.
            const auto box = DB_LootBox::GetEntity(lootBox->Id());
            Repeat(_amount, [&] { boxes->AddLootBox(box, _source); });
        }
        return;
    }
    // The sum comes from the pack's own row and _amount plays no part: a pack worth 500 adds 500.
    if (const auto* cashPack = dynamic_cast<const DB_ShopCashPack*>(&row))
    {
        if (auto* cash = BalanceOf(DB_Currency::E_Cash()))
            cash->AddBalance(cashPack->RewardAmount().ToBigInteger(), _source, _sender, kParticleDuration,
                             false);
        return;
    }
    // A boost is activated once, whatever the amount.
    if (const auto* boost = dynamic_cast<const DB_Boost*>(&row))
    {
        if (auto* boosts = Components::Boost::BoostManager::Instance())
            boosts->ActivateBoost(DB_Boost::GetEntity(boost->Id()));
        return;
    }
    if (dynamic_cast<const DB_ShopNoAds*>(&row) != nullptr)
    {
        if (auto* ads = Core::Managers::AdManager::Instance())
            ads->DestroyBanner();
        return;
    }
    // Bundles are expanded by the shop before anything is granted; item rarities are only named by loot
    // boxes.
}

} // namespace QF::Game::Managers
