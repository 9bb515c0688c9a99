#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/BigInteger.h>

#include <memory>
#include <string_view>

class DB_Currency;
class DB_CharacterItem;
class DB_LootBox;
class DB_Boost;

namespace QF::Core::Managers
{

// The one place through which the game reports what the player does. For now each report is recorded as
// the named event the app-analytics service receives; the outside services come later.
class AnalyticManager : public SingletonManager<AnalyticManager>
{
public:
    static constexpr std::string_view LOG_KEY = "AnalyticManager";

    void CurrencySource(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                        std::string_view _source);
    void CurrencySink(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                      std::string_view _source);
    void AddCharacterItem(const std::shared_ptr<DB_CharacterItem>& _item, std::string_view _source);
    void AddLootBox(const std::shared_ptr<DB_LootBox>& _lootBox, std::string_view _source);
    void ActivateBoost(const std::shared_ptr<DB_Boost>& _boost, bool _addTime);
};

} // namespace QF::Core::Managers
