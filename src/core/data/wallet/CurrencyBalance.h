#pragma once

#include <MB_CurrencyBalance.h>

#include <db/BigInteger.h>
#include <engine/Event.h>

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace QF::Core::Data::Local::Wallet
{

// One balance of the player, bound to its CurrencyBalance row. Every change of the amount goes through
// AddBalance, SpendBalance or SetBalance: clamp, event, save, analytics, in that order. Those refuse
// nothing; a purchase goes through TrySpend, which spends only what the balance holds.
class CurrencyBalance : public MB_CurrencyBalance
{
public:
    // What every operation on an unlimited balance returns (the largest signed 64-bit value).
    static const Db::BigInteger& UnlimitedAmount();

    // Sender (may be none), particle duration in seconds, draw above the other interface layers.
    Engine::Event<Engine::GameObject*, float, bool> ActionAddBalance;
    Engine::Event<> ActionSpendBalance;
    Engine::Event<> ActionBalanceChanged;

    // Adds `_amount` (its sign unchecked) and caps at MaxAmount. Returns the amount after the operation.
    Db::BigInteger AddBalance(const Db::BigInteger& _amount, std::string_view _source,
                              Engine::GameObject* _sender = nullptr, float _particleDuration = 1.0f,
                              bool _overrideSorting = false);
    // Subtracts `_amount`, floored at 0.
    Db::BigInteger SpendBalance(const Db::BigInteger& _amount, std::string_view _source);
    // A purchase: when CanSpend(_price), SpendBalance(_price, _source) and true; otherwise false and
    // nothing changes. The caller logs a refusal.
    bool TrySpend(const Db::BigInteger& _price, std::string_view _source);
    // The balance holds at least `_price` (an unlimited one always does); a negative price never passes.
    bool CanSpend(const Db::BigInteger& _price) const;
    // Stores `_amount`, floored at 0 and not capped. Reports no analytics.
    Db::BigInteger SetBalance(const Db::BigInteger& _amount);
};

} // namespace QF::Core::Data::Local::Wallet
