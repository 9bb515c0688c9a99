#pragma once

#include "GameWorldTest.h"

#include "game/simulation/LiveCustomers.h"

#include <DB_ActiveBoost.h>
#include <DB_Boost.h>
#include <DB_BoostType.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemCharacterBuffs.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_Incremental.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_PlayerProgress.h>
#include <DB_RateData.h>
#include <DB_Stage.h>
#include <DB_StageUpgrade.h>
#include <DB_StageUpgradeType.h>
#include <DB_StatsPlayer.h>
#include <DB_VaultItem.h>
#include <DB_VaultItemUpgrade.h>
#include <db/Table.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The shipped database with fixture rows for the hotel's calculators. The computed columns of the vault,
// boost and inventory tables are answered by stand-ins that the test sets per row (the real calculators
// of those subsystems are not needed to test what this subsystem computes from them); the guests alive
// come from a counter the test sets.
class HotelDbTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        Override<bool>(DB_VaultItem::MetaDefault(), "IsUnlocked",
                       [this](const Db::CalculatorContext& _context)
                       { return m_UnlockedVaultItems.contains(_context.Row.Id()); });
        Override<Db::Value>(DB_VaultItem::MetaDefault(), "CurrentUpgrade",
                            [this](const Db::CalculatorContext& _context) -> Db::Value
                            {
                                const auto found = m_VaultUpgrades.find(_context.Row.Id());
                                if (found == m_VaultUpgrades.end())
                                    return {};
                                return Db::RowPtr(DB_VaultItemUpgrade::GetEntity(found->second));
                            });
        Override<float>(DB_Boost::MetaDefault(), "Multiplier",
                        [this](const Db::CalculatorContext& _context)
                        { return Lookup(m_BoostMultipliers, _context); });
        Override<float>(DB_MainCharacterItemInventory::MetaDefault(), "CurrentAP",
                        [this](const Db::CalculatorContext& _context)
                        { return Lookup(m_ItemProfits, _context); });
        Reload();
        QF::Game::Simulation::SetLiveCustomers(&m_Guests);
    }

    void TearDown() override
    {
        QF::Game::Simulation::SetLiveCustomers(nullptr);
        GameWorldTest::TearDown();
        for (auto restore = m_Restore.rbegin(); restore != m_Restore.rend(); ++restore)
            (*restore)();
    }

    void SetGuests(int _count) { m_Guests.Count = _count; }

    // The database loaded anew from the asset: fixture rows and changed values are gone. Columns bind their
    // calculators when the database loads.
    static void Reload()
    {
        Db::GameDatabase::ResetInstance();
        Db::GameDatabase::Instance();
    }

public:
    static DB_PlayerProgress& Progress() { return *DB_PlayerProgress::E_Default(); }
    static DB_Stage::Ptr StageOf(const DB_Chapter::Ptr& _chapter, int _index)
    {
        return (*_chapter->Stage())[static_cast<std::size_t>(_index)];
    }
    static DB_CentralAirport::Ptr FloorOf(const DB_Stage::Ptr& _stage)
    {
        return _stage->CentralAirport()->front();
    }
    static DB_Incremental::Ptr LevelOf(const DB_CentralAirport::Ptr& _floor, int _level)
    {
        return (*_floor->Incremental())[static_cast<std::size_t>(_level)];
    }
    static Db::BigInteger PriceOf(const DB_CentralAirport& _floor)
    {
        return _floor.PricePerMil().ToBigInteger();
    }

protected:
    // Deletes the rows the helpers below made, newest first.
    void RemoveFixtureRows()
    {
        for (auto row = m_Made.rbegin(); row != m_Made.rend(); ++row)
            (*row)->Delete();
        m_Made.clear();
    }

    // Keeps _row for RemoveFixtureRows.
    template <class TRow> std::shared_ptr<TRow> Made(std::shared_ptr<TRow> _row)
    {
        m_Made.push_back(_row);
        return _row;
    }

    // The rating pays _percent whatever the rating: the first band holds every rating, the others pay 0.
    static void SetRatingProfit(float _percent)
    {
        DB_RateData::ForEachEntity([](DB_RateData& _band) { _band.SetProfitValue(0.0f); });
        const auto first = DB_RateData::GetEntity(0);
        first->SetMinMaxValue({0.0f, 5.0f});
        first->SetProfitValue(_percent);
    }

    // A new vault item of _kind whose current upgrade has _effect; unlocked unless said otherwise.
    DB_VaultItem::Ptr AddVaultItem(eVaultItemEffectType _kind, double _effect, bool _unlocked = true)
    {
        const auto item =
            Made(DB_VaultItem::NewEntity([_kind](DB_VaultItem& _row) { _row.SetEffect(_kind); }));
        const auto upgrade = Made(DB_VaultItemUpgrade::NewEntity(*item, [_effect](DB_VaultItemUpgrade& _row)
                                                                 { _row.SetEffect(_effect); }));
        m_VaultUpgrades[item->Id()] = upgrade->Id();
        if (_unlocked)
            m_UnlockedVaultItems.insert(item->Id());
        return item;
    }

    // Unlocks _item without a current upgrade row.
    void UnlockVaultItem(const DB_VaultItem::Ptr& _item)
    {
        m_VaultUpgrades.erase(_item->Id());
        m_UnlockedVaultItems.insert(_item->Id());
    }

    // A new boost of _type with _multiplier, active for the player.
    DB_Boost::Ptr ActivateBoost(const DB_BoostType::Ptr& _type, float _multiplier)
    {
        const auto boost = Made(DB_Boost::NewEntity([&_type](DB_Boost& _row) { _row.SetBoostType(_type); }));
        m_BoostMultipliers[boost->Id()] = _multiplier;
        Made(DB_ActiveBoost::NewEntity(Progress(), [&boost](DB_ActiveBoost& _row) { _row.SetBoost(boost); }));
        return boost;
    }

    // Equips equipment slot _slot (table order) with a new character item of profit _profit and the given
    // walk-speed buffs for the main character and for workers.
    void Equip(int _slot, float _profit, std::vector<float> _characterWalk = {},
               std::vector<float> _workerWalk = {})
    {
        const auto item = Made(DB_CharacterItem::NewEntity());
        const auto walk = DB_CharacterItemBuffType::E_WalkSpeed();
        for (const float value : _characterWalk)
            Made(DB_CharacterItemCharacterBuffs::NewEntity(*item,
                                                           [&](DB_CharacterItemCharacterBuffs& _buff)
                                                           {
                                                               _buff.SetBuffType(walk);
                                                               _buff.SetBuffValue(value);
                                                           }));
        for (const float value : _workerWalk)
            Made(DB_CharacterItemWorkerBuffs::NewEntity(*item,
                                                        [&](DB_CharacterItemWorkerBuffs& _buff)
                                                        {
                                                            _buff.SetBuffType(walk);
                                                            _buff.SetBuffValue(value);
                                                        }));
        const auto inventory = Made(DB_MainCharacterItemInventory::NewEntity(
            [&item](DB_MainCharacterItemInventory& _row) { _row.SetItem(item); }));
        m_ItemProfits[inventory->Id()] = _profit;
        DB_MainCharacterEquipment::GetEntity(_slot)->SetEquippedCharacterItem(inventory);
    }

    // A new stage upgrade card on _stage.
    DB_StageUpgrade::Ptr AddCard(const DB_Stage::Ptr& _stage, const DB_StageUpgradeType::Ptr& _type,
                                 float _value, const Db::RowList& _targets, bool _used = true)
    {
        return Made(DB_StageUpgrade::NewEntity(*_stage,
                                               [&](DB_StageUpgrade& _card)
                                               {
                                                   _card.SetIsUsed(_used);
                                                   _card.SetType(_type);
                                                   _card.SetValue(_value);
                                                   _card.SetObjects(_targets);
                                               }));
    }

private:
    struct GuestCounter final : QF::Game::Simulation::ILiveCustomers
    {
        int Count = 0;
        int CurrentCustomerCount() const override { return Count; }
    };

    using Values = std::unordered_map<Db::DatabaseId, float>;

    static float Lookup(const Values& _values, const Db::CalculatorContext& _context)
    {
        const auto found = _values.find(_context.Row.Id());
        return found != _values.end() ? found->second : 0.0f;
    }

    // Puts _stub under the calculator name of _table's column _column until the test ends.
    template <class T>
    void Override(const Db::Table* _table, std::string_view _column,
                  std::function<T(const Db::CalculatorContext&)> _stub)
    {
        const std::string name = _table->FindColumn(_column)->Schema().Calculator;
        auto& registry = Db::CalculatorRegistry::Global();
        m_Restore.push_back(
            [name, previous = registry.Find<T>(name)]
            {
                if (previous)
                    Db::CalculatorRegistry::Global().Register<T>(name, previous);
                else
                    Db::CalculatorRegistry::Global().Unregister(name);
            });
        registry.Register<T>(name, std::move(_stub));
    }

    GuestCounter m_Guests;
    std::unordered_set<Db::DatabaseId> m_UnlockedVaultItems;
    std::unordered_map<Db::DatabaseId, Db::DatabaseId> m_VaultUpgrades;
    Values m_BoostMultipliers;
    Values m_ItemProfits;
    std::vector<std::function<void()>> m_Restore;
    std::vector<Db::RowPtr> m_Made;
};
