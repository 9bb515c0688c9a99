#pragma once

#include <db/BigInteger.h>
#include <engine/Component.h>
#include <engine/Object.h>

#include <memory>

class DB_ViewReward;

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::Game::Components::Stations::Production::UI
{

// One reward item of the level window: the icon and amount of a reward of the next milestone.
class UICentralAirportIncrementalMileStoneReward : public Engine::Component
{
public:
    static constexpr const char* kAmountPrefix = "x";

    // Set on the scene object.
    Engine::Handle<Engine::UI::Image> imgIcon;
    Engine::Handle<Engine::UI::Text> txtAmount;

    std::shared_ptr<DB_ViewReward> reward;
    Db::BigInteger amount;

    const std::shared_ptr<DB_ViewReward>& Reward() const { return reward; }
    const Db::BigInteger& Amount() const { return amount; }

    // Shows the reward's icon (a currency, character item, blueprint's item or loot box; a row of another
    // table keeps the icon shown) and "x" + the pretty amount.
    void Setup(std::shared_ptr<DB_ViewReward> _reward, const Db::BigInteger& _amount);
};

} // namespace QF::Game::Components::Stations::Production::UI
