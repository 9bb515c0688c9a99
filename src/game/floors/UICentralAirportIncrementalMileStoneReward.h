#pragma once

#include <db/BigInteger.h>
#include <engine/Component.h>

#include <memory>

class DB_ViewReward;

namespace QF::Game::Components::Stations::Production::UI
{

// Stand-in until the floor windows are built.
// One reward item of the level window: the reward it shows and its amount.
class UICentralAirportIncrementalMileStoneReward : public Engine::Component
{
public:
    std::shared_ptr<DB_ViewReward> reward;
    Db::BigInteger amount;

    const std::shared_ptr<DB_ViewReward>& Reward() const { return reward; }
    const Db::BigInteger& Amount() const { return amount; }
};

} // namespace QF::Game::Components::Stations::Production::UI
