#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/BigInteger.h>

#include <string_view>

class DB_ViewReward;

namespace Engine
{
class GameObject;
}

namespace QF::Game::Managers
{

// Hands a rewardable row to the owner of that kind of possession: the wallet, the inventory, the loot-box
// store, the boost manager or the ad manager. Reports nothing back.
class RewardManager : public Core::Managers::SingletonManager<RewardManager>
{
public:
    // Grants `_amount` of `_reward`; none, bundles and item rarities are ignored. `_source` goes on to the
    // owners' analytics; `_sender` is where currency particles start.
    void GrantReward(const DB_ViewReward* _reward, const Db::BigInteger& _amount, std::string_view _source,
                     Engine::GameObject* _sender = nullptr);
};

} // namespace QF::Game::Managers
