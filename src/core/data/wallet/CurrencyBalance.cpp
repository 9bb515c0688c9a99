/*
 * Changes a player's currency amount and tells the interface, the save file and analytics about
 * it. Each change computes the new value first, stores it, and only then raises the event, so
 * listeners already read the new amount. Unlimited balances leave each changing method at its
 * first test: nothing is stored, raised, saved or reported for them.
 */
#include "core/data/wallet/CurrencyBalance.h"

#include "core/data/PlayerDataSo.h"
#include "core/managers/AnalyticManager.h"

#include <DB_Currency.h>

#include <cstdint>
#include <limits>

namespace QF::Core::Data::Local::Wallet
{
namespace
{

void SaveLocal()
{
    // Without a PlayerDataSo instance the change is kept in the row but no save is requested.
    if (PlayerDataSo* data = PlayerDataSo::Instance())
        data->SaveToFile("");
}

// The currency whose flow analytics reports: the Currency row named like the balance row.
std::shared_ptr<DB_Currency> ReportedCurrency(const CurrencyBalance& _balance)
{
    return DB_Currency::GetEntity(_balance.name());
}

} // namespace

const Db::BigInteger& CurrencyBalance::UnlimitedAmount()
{
    // Built once from decimal text, 9223372036854775807, and kept for the whole run, so the
    // returned reference stays valid.
    static const Db::BigInteger unlimited(std::to_string(std::numeric_limits<std::int64_t>::max()));
    return unlimited;
}

Db::BigInteger CurrencyBalance::AddBalance(const Db::BigInteger& _amount, std::string_view _source,
                                           Engine::GameObject* _sender, float _particleDuration,
                                           bool _overrideSorting)
{
    if (IsUnlimited())
        return UnlimitedAmount();
    // With 95 held, a cap of 100 and 10 added, the sum 105 is stored as 100. Analytics below still
    // receives the requested 10, not the 5 that fitted.
    Db::BigInteger amount = Amount() + _amount;
    const Db::BigInteger cap = MaxAmount();
    if (amount > cap)
        amount = cap;
    SetAmount(amount);
    ActionAddBalance.Invoke(_sender, _particleDuration, _overrideSorting);
    SaveLocal();
    if (auto* analytics = Managers::AnalyticManager::Instance())
        analytics->CurrencySource(ReportedCurrency(*this), _amount, _source);
    return Amount();
}

Db::BigInteger CurrencyBalance::SpendBalance(const Db::BigInteger& _amount, std::string_view _source)
{
    if (IsUnlimited())
        return UnlimitedAmount();
    // Spending 5 from a balance of 3 gives -2, which is stored as 0, while analytics receives the
    // full 5. TrySpend keeps purchases out of this case.
    Db::BigInteger amount = Amount() - _amount;
    if (amount < 0)
        amount = 0;
    SetAmount(amount);
    ActionSpendBalance.Invoke();
    SaveLocal();
    if (auto* analytics = Managers::AnalyticManager::Instance())
        analytics->CurrencySink(ReportedCurrency(*this), _amount, _source);
    return Amount();
}

bool CurrencyBalance::CanSpend(const Db::BigInteger& _price) const
{
    // Tested before the unlimited case, so it holds for every balance. A price of -5 would
    // otherwise pass the comparison and, being subtracted, add 5.
    if (_price < 0)
        return false;
    return IsUnlimited() || Amount() >= _price;
}

bool CurrencyBalance::TrySpend(const Db::BigInteger& _price, std::string_view _source)
{
    if (!CanSpend(_price))
        return false;
    SpendBalance(_price, _source);
    return true;
}

Db::BigInteger CurrencyBalance::SetBalance(const Db::BigInteger& _amount)
{
    if (IsUnlimited())
        return UnlimitedAmount();
    SetAmount(_amount < 0 ? Db::BigInteger(0) : _amount);
    // Only this event is raised, so listeners of the add and spend events do not hear of a
    // directly set amount.
    ActionBalanceChanged.Invoke();
    SaveLocal();
    return Amount();
}

} // namespace QF::Core::Data::Local::Wallet
