#pragma once

#include "core/ui/Frame/UIFrame.h"

#include <engine/Object.h>

#include <memory>
#include <string_view>

class DB_CompleteReward;

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::Game::UI::Popups::UnlockLevel
{

// One completion reward listed by the chapter unlock popup: its picture and amount, and its payout.
class UIUnlockStageRewardItem : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr std::string_view kSource = "Stage_Unlock_Reward";

    // Scene settings.
    // The reward's picture; its object is also where a paid-out currency's flight starts.
    Engine::Handle<Engine::UI::Image> imgItemIcon;
    Engine::Handle<Engine::UI::Text> txtAmount;

    const std::shared_ptr<DB_CompleteReward>& RewardData() const { return rewardData; }

    // Shows the reward: the picture of a currency, loot box or character item (any other keeps the picture
    // it had) and the amount as plain digits.
    void SetData(std::shared_ptr<DB_CompleteReward> _rewardData);
    // Pays the reward: a currency into its wallet balance, character items and loot boxes through the
    // reward sink; any other table, or none, pays nothing. A currency without a balance is an error and pays
    // nothing.
    void ClaimReward();

private:
    std::shared_ptr<DB_CompleteReward> rewardData;
};

} // namespace QF::Game::UI::Popups::UnlockLevel
