/*
 * Finds and changes currency balances by walking the balance components below the wallet object.
 * CreateBalances builds those children from the database rows, and each lookup then compares the
 * currency behind the bound row. Nothing is cached, so a lookup costs one walk over the hierarchy.
 */
#include "core/managers/WalletManager.h"

#include "core/data/wallet/CurrencyBalance.h"

#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>
#include <engine/GameObject.h>

namespace QF::Core::Managers
{
namespace
{

std::shared_ptr<DB_Currency> CurrencyOf(const WalletManager::CurrencyBalance& _balance)
{
    // A balance that is not bound to a row yields null, which the lookups skip, so its currency is
    // never asked for.
    return _balance.BoundRow() ? _balance.Currency() : nullptr;
}

} // namespace

std::vector<WalletManager::CurrencyBalance*> WalletManager::CurrencyBalances() const
{
    return gameObject().GetComponentsInChildren<CurrencyBalance>(false);
}

WalletManager::CurrencyBalance* WalletManager::GetCurrencyBalance(std::string_view _currencyName) const
{
    for (CurrencyBalance* balance : CurrencyBalances())
    {
        const auto currency = CurrencyOf(*balance);
        if (currency && currency->Name() == _currencyName)
            return balance;
    }
    return nullptr;
}

WalletManager::CurrencyBalance*
WalletManager::GetCurrencyBalance(const std::shared_ptr<DB_Currency>& _currency) const
{
    // Delegates by name, so two currency rows with the same name would find the same balance,
    // unlike SetStartBalance, which compares rows.
    return _currency ? GetCurrencyBalance(_currency->Name()) : nullptr;
}

void WalletManager::SetStartBalance(const std::shared_ptr<DB_Currency>& _currency,
                                    const Db::BigInteger& _amount) const
{
    if (!_currency)
        return;
    for (CurrencyBalance* balance : CurrencyBalances())
    {
        const auto currency = CurrencyOf(*balance);
        if (currency && Db::SameRow(currency.get(), _currency.get()))
        {
            balance->SetBalance(_amount);
            // Stops at the first match; a second balance of the same currency keeps its amount.
            return;
        }
    }
}

void WalletManager::CreateBalances(Engine::GameObject& _walletObject)
{
    DB_CurrencyBalance::ForEachEntity(
        [&](DB_CurrencyBalance& _row)
        {
            Engine::GameObject* child = Engine::GameObject::Create(_row.Name(), &_walletObject);
            child->AddComponent<CurrencyBalance>()->BindTo(_row);
        });
}

} // namespace QF::Core::Managers
