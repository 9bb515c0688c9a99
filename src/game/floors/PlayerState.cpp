/*
 * Reaches the player's save data and cash balance through singletons that may be absent: saving is
 * then skipped, and the balance comes back as null for callers to check.
 */
#include "game/floors/PlayerState.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"

#include <DB_Currency.h>

namespace QF::Game::Components
{

void SavePlayerState()
{
    if (auto* data = Core::Data::PlayerDataSo::Instance())
        data->SaveToFile("");
}

Core::Data::Local::Wallet::CurrencyBalance* CashBalance()
{
    auto* wallet = Core::Managers::WalletManager::Instance();
    return wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr;
}

} // namespace QF::Game::Components
