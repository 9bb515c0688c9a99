#include "game/progress/CalculateOfflineEarningRewardPerMinute.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"
#include "game/simulation/LiveCustomers.h"

#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <DB_StatsBase.h>
#include <DB_StatsPlayer.h>
#include <engine/Random.h>

#include <algorithm>
#include <utility>

namespace QF::Game::Components::PlayerProgress
{

namespace
{

// Each guest pays on at most this many stages, chosen at random when more are unlocked.
constexpr std::size_t kStagesPerGuest = 3;

// The minimum guest count of the read in progress (OfflineEarningRewardPerMinute); 0 for every other read.
int s_MinimumGuests = 0;

// Shuffles _stages with the shared generator: every position swaps with a random one at or after it.
void Shuffle(std::vector<std::shared_ptr<DB_Stage>>& _stages)
{
    const int count = static_cast<int>(_stages.size());
    for (int p = 0; p < count; ++p)
        std::swap(_stages[static_cast<std::size_t>(p)],
                  _stages[static_cast<std::size_t>(Engine::Random::Range(p, count))]);
}

Db::BigInteger FirstFloorPrice(const DB_Stage& _stage)
{
    const auto floors = _stage.CentralAirport();
    return floors ? floors->front()->PricePerMil().ToBigInteger() : Db::BigInteger(0);
}

} // namespace

Db::Value CalculateOfflineEarningRewardPerMinute::Get(const Db::CalculatorContext& /*_context*/)
{
    double factor = StatsBaseDefault().OfflineEarningRewardMultiplier();
    if (const auto effect = VaultEffect(eVaultItemEffectType::OfflineEarningRewardRate))
        factor = *effect * factor;

    Db::BigInteger sum = 0;
    const auto chapter = Db::RowAs<DB_Chapter>(PlayerProgressDefault().CurrentChapter().ToRow());
    if (!chapter)
        return sum;
    std::vector<std::shared_ptr<DB_Stage>> unlocked;
    if (const auto stages = chapter->Stage())
        std::copy_if(stages->begin(), stages->end(), std::back_inserter(unlocked),
                     [](const auto& _stage) { return !_stage->IsLocked(); });

    const int guests = Simulation::EstimatedGuestCount(s_MinimumGuests);
    for (int guest = 0; guest < guests && !unlocked.empty(); ++guest)
    {
        auto chosen = unlocked;
        Shuffle(chosen);
        const std::size_t paying = std::min(chosen.size(), kStagesPerGuest);
        for (std::size_t i = 0; i < paying; ++i)
            sum += FirstFloorPrice(*chosen[i]);
    }
    sum *= Db::BigInt::FromDouble(factor);
    return sum;
}

Db::BigInteger OfflineEarningRewardPerMinute(const DB_StatsPlayer& _stats, int _minimumGuests)
{
    // The column is read through its registered calculator (a test may register its own).
    struct MinimumForTheRead
    {
        int Previous;
        ~MinimumForTheRead() { s_MinimumGuests = Previous; }
    } const restore{std::exchange(s_MinimumGuests, _minimumGuests)};
    return _stats.OfflineEarningRewardPerMinute().ToBigInteger();
}

} // namespace QF::Game::Components::PlayerProgress
