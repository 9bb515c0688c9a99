#include "core/managers/AnalyticManager.h"

#include <platform/core/ServiceRecorder.h>

#include <DB_Boost.h>
#include <DB_BoostType.h>
#include <DB_CharacterItem.h>
#include <DB_Currency.h>
#include <DB_LootBox.h>

#include <string>

namespace QF::Core::Managers
{
namespace
{

std::string RowName(const std::shared_ptr<Db::TableRow>& _row) { return _row ? _row->Name() : std::string(); }

// A named event as the app-analytics service receives it.
void SendEvent(std::string_view _name, nlohmann::json _parameters)
{
    Platform::ServiceRecorder::Record(Platform::eServiceChannel::Analytics, "app-analytics", "log_event",
                                      {{"name", _name}, {"parameters", std::move(_parameters)}});
}

nlohmann::json CurrencyParameters(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                                  std::string_view _source)
{
    nlohmann::json parameters = nlohmann::json::object();
    parameters["currency"] = RowName(_currency);
    parameters["amount"] = _amount.get_str();
    parameters["source"] = _source;
    return parameters;
}

} // namespace

void AnalyticManager::CurrencySource(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                                     std::string_view _source)
{
    SendEvent("currency_source", CurrencyParameters(_currency, _amount, _source));
}

void AnalyticManager::CurrencySink(const std::shared_ptr<DB_Currency>& _currency, const Db::BigInteger& _amount,
                                   std::string_view _source)
{
    SendEvent("currency_sink", CurrencyParameters(_currency, _amount, _source));
}

void AnalyticManager::AddCharacterItem(const std::shared_ptr<DB_CharacterItem>& _item, std::string_view _source)
{
    nlohmann::json parameters = nlohmann::json::object();
    parameters["character_item"] = RowName(_item);
    parameters["source"] = _source;
    SendEvent("add_character_item", std::move(parameters));
}

void AnalyticManager::AddLootBox(const std::shared_ptr<DB_LootBox>& _lootBox, std::string_view _source)
{
    nlohmann::json parameters = nlohmann::json::object();
    parameters["loot_box"] = RowName(_lootBox);
    parameters["source"] = _source;
    SendEvent("add_loot_box", std::move(parameters));
}

void AnalyticManager::ActivateBoost(const std::shared_ptr<DB_Boost>& _boost, bool _addTime)
{
    nlohmann::json parameters = nlohmann::json::object();
    parameters["boost_type"] = _boost ? RowName(_boost->BoostType()) : std::string();
    parameters["add_time"] = _addTime;
    SendEvent("activate_boost", std::move(parameters));
}

} // namespace QF::Core::Managers
