#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/BigInteger.h>

#include <memory>
#include <string_view>
#include <vector>

class DB_Currency;

namespace Engine
{
class GameObject;
}

namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::Core::Managers
{

// The single door through which the player's currencies change. Holds no field: its balances are the
// CurrencyBalance components under its own object, collected anew on every lookup.
class WalletManager : public SingletonManager<WalletManager>
{
public:
    using CurrencyBalance = Data::Local::Wallet::CurrencyBalance;

    // The balances on active objects among this object and its descendants, in hierarchy order.
    std::vector<CurrencyBalance*> CurrencyBalances() const;
    // The first balance whose currency row is named exactly `_currencyName` (case-sensitive), or none.
    CurrencyBalance* GetCurrencyBalance(std::string_view _currencyName) const;
    CurrencyBalance* GetCurrencyBalance(const std::shared_ptr<DB_Currency>& _currency) const;
    // SetBalance on the first balance of `_currency` (same row id); nothing when there is none.
    void SetStartBalance(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount) const;

    // Scene building: one child object per CurrencyBalance row, named like the row, with a balance bound to
    // it.
    static void CreateBalances(Engine::GameObject& _walletObject);
};

} // namespace QF::Core::Managers
