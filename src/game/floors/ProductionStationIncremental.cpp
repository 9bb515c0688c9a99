/*
 * Sells a floor's levels one by one: the current level indexes the floor's Incremental rows, and a
 * purchase takes the cash, raises the level, saves, unlocks a slot, grants milestone rewards, then
 * reports and raises the event. Initialize must run first, because it resolves the floor and the
 * cash balance that the other methods read; without them the level queries return their fallbacks
 * and purchases fail. IsEnoughCost only checks, while Increment makes its own check through
 * TrySpend, so it can be called alone.
 */
#include "game/floors/ProductionStationIncremental.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AnalyticManager.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProgressReports.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/managers/RewardManager.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Currency.h>
#include <DB_DailyChallengeType.h>
#include <DB_MileStoneRewards.h>
#include <DB_MissionType.h>
#include <DB_ViewReward.h>
#include <db/BigInteger.h>
#include <engine/GameObject.h>
#include <engine/Log.h>

#include <fmt/format.h>

namespace QF::Game::Components::Stations::Production
{
namespace
{

// An absent list counts as empty, so the range checks against it reject every level.
std::int32_t RowCount(const Db::OptionalTypedRowList<DB_Incremental>& _rows)
{
    return _rows ? static_cast<std::int32_t>(_rows->size()) : 0;
}

void LogNotEnoughCurrency(const DB_Incremental& _next)
{
    const auto cash = DB_Currency::E_Cash();
    Engine::Debug::Log(fmt::format("{0}{1} {2}", ProductionStationIncremental::kNotEnoughCurrency,
                                   cash != nullptr ? cash->name() : std::string(),
                                   Db::BigInt::ToString(_next.Cost())));
}

// Where a currency reward's fly effect starts: the first active reward item of the floor's level window
// that shows this reward.
Engine::GameObject* RewardSender(const CentralAirport* _floor, const DB_ViewReward& _reward)
{
    const auto* window = _floor != nullptr ? _floor->IncrementalWindow.Get() : nullptr;
    if (window == nullptr)
        return nullptr;
    for (const auto& item : window->MileStoneRewards())
    {
        if (!item || !item->gameObject().activeInHierarchy() || item->Reward() == nullptr)
            continue;
        if (Db::SameRow(&item->Reward()->Row(), &_reward.Row()))
            return &item->gameObject();
    }
    return nullptr;
}

} // namespace

void ProductionStationIncremental::Initialize()
{
    station = GetComponent<CentralAirport>();
    balance = CashBalance();
}

std::shared_ptr<DB_Incremental> ProductionStationIncremental::GetCurrentIncrementalValue() const
{
    const CentralAirport* floor = station.Get();
    if (floor == nullptr)
        return nullptr;
    const std::int32_t level = floor->CurrentIncrementalLevel();
    const auto rows = floor->Incremental();
    if (level < 0 || level >= RowCount(rows))
        return nullptr;
    return (*rows)[static_cast<std::size_t>(level)];
}

std::shared_ptr<DB_Incremental> ProductionStationIncremental::GetNextIncrementalValue() const
{
    const CentralAirport* floor = station.Get();
    if (floor == nullptr)
        return nullptr;
    // At level -1 this gives 0, the floor's own price row; with 5 rows and level 4 it gives 5,
    // which the range check rejects.
    const std::int32_t next = floor->CurrentIncrementalLevel() + 1;
    const auto rows = floor->Incremental();
    if (next < 0 || next >= RowCount(rows))
        return nullptr;
    return (*rows)[static_cast<std::size_t>(next)];
}

std::shared_ptr<DB_Incremental> ProductionStationIncremental::NextLevelOrLog() const
{
    auto next = GetNextIncrementalValue();
    if (next == nullptr)
        Engine::Debug::Log(kNoMoreUpgrades);
    return next;
}

bool ProductionStationIncremental::IsEnoughCost()
{
    const auto next = NextLevelOrLog();
    if (next == nullptr)
        return false;
    const auto* cash = balance.Get();
    if (cash == nullptr || !cash->CanSpend(next->Cost()))
    {
        LogNotEnoughCurrency(*next);
        return false;
    }
    return true;
}

bool ProductionStationIncremental::Increment()
{
    const auto next = NextLevelOrLog();
    if (next == nullptr)
        return false;
    auto* cash = balance.Get();
    // The spend comes before any change to the floor, so a refusal leaves the level, slots and
    // rewards untouched.
    if (cash == nullptr || !cash->TrySpend(next->Cost(), kSpendSource))
    {
        LogNotEnoughCurrency(*next);
        return false;
    }
    // Dereferenced without a check: a next row was found above, which is possible only when the
    // handle resolved to a floor.
    CentralAirport& floor = *station;
    const std::int32_t level = floor.CurrentIncrementalLevel() + 1;
    floor.SetCurrentIncrementalLevel(level);
    // The level goes into the same end-of-frame write as the spend: no file holds the lower cash alone.
    SavePlayerState();

    if (const auto slot = next->UnlockAirport())
        floor.UnlockStationSlot(floor.GetSlot(slot->name()));
    if (const auto rewards = next->MileStoneRewards(); rewards && !rewards->empty())
        GiveMilestoneReward(rewards);
    // Level 0 is the purchase of the floor itself, so going from -1 to 0 skips the analytics and
    // the mission step, while going from 0 to 1 reports both. The challenge step further down
    // counts either purchase.
    if (level != 0)
    {
        if (auto* analytics = Core::Managers::AnalyticManager::Instance())
            analytics->IncrementProductionStation(DB_CentralAirport::GetEntity(floor.name()));
        CompleteMissionStep(floor.Stage(), DB_MissionType::E_Incremental());
    }
    // Subscribers run after the level, slot and rewards have been handled, so they read the new
    // state of the floor.
    ActionIncrementValue.Invoke(level, next);
    CompleteChallengeStep(DB_DailyChallengeType::E_UpgradeCentralAirport());
    return true;
}

void ProductionStationIncremental::GiveMilestoneReward(
    const Db::OptionalTypedRowList<DB_MileStoneRewards>& _rewards)
{
    if (!_rewards)
        return;
    auto* rewards = Managers::RewardManager::Instance();
    for (const auto& row : *_rewards)
    {
        const auto reward = row->Reward();
        Engine::GameObject* sender = nullptr;
        // The cast tells whether the reward's row is a currency: only then is a start object
        // looked up, and any other reward is granted with a null sender.
        if (reward != nullptr && dynamic_cast<const DB_Currency*>(&reward->Row()) != nullptr)
            sender = RewardSender(station.Get(), *reward);
        if (rewards != nullptr)
            rewards->GrantReward(reward.get(), row->Amount(), kRewardSource, sender);
    }
}

std::int32_t ProductionStationIncremental::GetPrevMileStoneLevel() const
{
    const CentralAirport* floor = station.Get();
    if (floor == nullptr)
    {
        Engine::Debug::LogError("Station is null");
        return -1;
    }
    const auto rows = floor->Incremental();
    // Clamping to the last row keeps a level beyond the track in range: level 7 with 5 rows starts
    // at 4. With no rows the start is -1 and the loop is skipped.
    for (std::int32_t index = std::min(floor->CurrentIncrementalLevel(), RowCount(rows) - 1); index >= 0;
         --index)
        if ((*rows)[static_cast<std::size_t>(index)]->IsMileStone())
            return index;
    return -1;
}

std::int32_t ProductionStationIncremental::GetNextMileStoneLevel() const
{
    const CentralAirport* floor = station.Get();
    if (floor == nullptr)
        return 0;
    const auto rows = floor->Incremental();
    const std::int32_t count = RowCount(rows);
    // The search starts one above the current level and not below 0. With milestones at 2 and 5 of
    // 8 rows, level 2 gives 5, while level 5 finds none and falls through to the last index, 7.
    for (std::int32_t index = std::max(floor->CurrentIncrementalLevel() + 1, 0); index < count; ++index)
        if ((*rows)[static_cast<std::size_t>(index)]->IsMileStone())
            return index;
    return count - 1;
}

} // namespace QF::Game::Components::Stations::Production
