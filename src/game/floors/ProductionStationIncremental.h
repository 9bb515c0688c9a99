#pragma once

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Object.h>

#include <DB_Incremental.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::Game::Components::Stations::Production
{

class CentralAirport;

// The track of purchasable levels of the floor on the same object: its Incremental rows, bought strictly
// in order with cash. Row 0 is the floor's own price; the floor row's CurrentIncrementalLevel (-1 while
// nothing is bought) is the only state written here.
class ProductionStationIncremental : public Engine::Component
{
public:
    static constexpr std::string_view kSpendSource = "ProductionStation_Incremental";
    static constexpr std::string_view kRewardSource = "ProductionStation_Incremental_MileStone_Reward";
    static constexpr std::string_view kNoMoreUpgrades = "No more upgrades available";
    static constexpr std::string_view kNotEnoughCurrency = "Not enough currency";

    // After every purchase: the new level and the row bought.
    Engine::Event<std::int32_t, std::shared_ptr<DB_Incremental>> ActionIncrementValue;

    // Set by Initialize.
    Engine::Handle<CentralAirport> station;
    Engine::Handle<QF::Core::Data::Local::Wallet::CurrencyBalance> balance;

    void Initialize();
    // Buys the next level; false (logged, nothing changed) when there is none or the cash is short.
    bool Increment();
    // A next level exists and the cash covers it; otherwise logs what Increment would and is false.
    bool IsEnoughCost();
    // The row at the current level; none at level -1 or without a floor.
    std::shared_ptr<DB_Incremental> GetCurrentIncrementalValue() const;
    // The row after the current level; none at the last row, with no rows or without a floor.
    std::shared_ptr<DB_Incremental> GetNextIncrementalValue() const;
    // Grants each reward row in list order with the milestone source; a currency reward flies from the
    // level window's first active item that shows it.
    void GiveMilestoneReward(const Db::OptionalTypedRowList<DB_MileStoneRewards>& _rewards);
    // The highest milestone index at or below the level; -1 when there is none (logs "Station is null" as
    // an error without a floor).
    std::int32_t GetPrevMileStoneLevel() const;
    // The lowest milestone index above the level; the last index when there is none; 0 without a floor.
    std::int32_t GetNextMileStoneLevel() const;

private:
    // The next level row; none (logged "No more upgrades available") at the end of the track.
    std::shared_ptr<DB_Incremental> NextLevelOrLog() const;
};

} // namespace QF::Game::Components::Stations::Production
