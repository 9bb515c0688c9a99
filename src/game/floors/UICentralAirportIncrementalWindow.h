#pragma once

#include "core/ui/Frame/UIFrame.h"
#include "game/floors/UICentralAirportIncrementalMileStoneReward.h"
#include "game/floors/UICentralAirportIncrementalMilestone.h"

#include <db/BigInteger.h>
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Task.h>
#include <engine/ui/DrawList.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DB_Incremental;
class DB_StageUpgrade;

namespace Engine
{
class CancellationToken;
class FeedbackPlayer;
class ParticleSystem;
} // namespace Engine

namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI

namespace QF::UI::Core::Components::Alert
{
class UIAlert;
}
namespace QF::UI::Core::Components::Button
{
class UIButton;
}
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}
namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
}

namespace QF::Game::Components::Stations::Production::UI
{

class UICentralAirportIncrementalWindowNotify;

// The level window of an unlocked floor, floating over it: the next level's cost (or "Max") with the buy
// button, the level, the progress toward the next milestone, the milestone stars of the current group of
// five, the next milestone's rewards, the price a guest pays and a worker job's duration, an affordability
// badge shown only while the window is closed, and two notices after a milestone purchase. A hidden window
// keeps its container on (FbHide shrinks it away), so the badge beside it stays shown.
class UICentralAirportIncrementalWindow : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr int kRefreshMilliseconds = 1000;
    static constexpr const char* kMaxText = "Max";
    static constexpr const char* kLevelPrefix = "Level ";
    static constexpr const char* kSecondsSuffix = "s";

    // Scene settings.
    Engine::Handle<Engine::UI::RectTransform> bubbleArrow;
    Engine::Handle<UICentralAirportIncrementalMilestone> mileStoneTemplate;
    Engine::Handle<Engine::GameObject> mileStoneContainer;
    // One colour per group of five stars, first group first; their number bounds the floor's milestones.
    std::vector<Engine::UI::Color> activeMileStoneColors;
    Engine::UI::Color inactiveMileStoneColor;
    Engine::Handle<UICentralAirportIncrementalWindowNotify> profitWindow;
    Engine::Handle<UICentralAirportIncrementalWindowNotify> newSlotWindow;
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> progressBar;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> upgradeBtn;
    Engine::Handle<Engine::UI::Text> upgradeCostText;
    Engine::Handle<Engine::UI::Image> incrementalCostIconImage;
    Engine::Handle<Engine::UI::Text> productPriceText;
    Engine::Handle<Engine::UI::Text> cooldownDuration;
    Engine::Handle<Engine::GameObject> mileStoneRewardObject;
    Engine::Handle<Engine::UI::Text> incrementalLevelText;
    Engine::Handle<::QF::UI::Core::Components::Alert::UIAlert> alert;
    Engine::Handle<Engine::UI::Text> m_StageNameText;
    Engine::Handle<Engine::ParticleSystem> m_MoneyParticle;
    Engine::Handle<Engine::FeedbackPlayer> FbHide;
    // Played for every level bought while the window is shown (the purchase sound); may be empty.
    Engine::Handle<Engine::FeedbackPlayer> fbPurchase;
    // The reward items; their number bounds the rewards one milestone can show.
    std::vector<Engine::Handle<UICentralAirportIncrementalMileStoneReward>> mileStoneRewards;

    // Run-time state.
    std::vector<Engine::Handle<UICentralAirportIncrementalMilestone>> milestones;
    Engine::Handle<CentralAirport> centralStation;
    Engine::Handle<::QF::Core::Data::Local::Wallet::CurrencyBalance> balance;
    std::shared_ptr<DB_Incremental> currentIncrementalValue;
    std::shared_ptr<DB_Incremental> nextIncrementalValue;

    Engine::GameObject* MileStoneRewardObject() const { return mileStoneRewardObject.Get(); }
    const std::vector<Engine::Handle<UICentralAirportIncrementalMileStoneReward>>& MileStoneRewards() const
    {
        return mileStoneRewards;
    }

    // Once, by the floor: finds the floor and the cash balance, reads the level rows, makes the stars.
    void Initialize();
    void CreateMileStones();

    using UIFrame::Hide;
    using UIFrame::Show;
    // Listens to the floor's purchases and to stage upgrades while shown, and shows the current state.
    void Show(bool _withFeedbacks) override;
    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    // Plays FbHide; the container stays on.
    void DisableContainer() override;
    // Stops FbHide; an instant show brings the container back at full size.
    void EnableContainer() override;

    // Bound to the buy button's click (the hold repeats it).
    void OnClickUpgradeBtn();
    void OnIncrementValue(std::int32_t _index, const std::shared_ptr<DB_Incremental>& _value);
    void OnUpgradeUsed(const std::shared_ptr<DB_StageUpgrade>& _upgrade);

    void UpdateUI();
    void UpdateBtn();
    void UpdateMilestones();
    void UpdateProductionInfo();
    void UpdateProgress();
    void UpdateAlert();
    void SetBubbleArrowPos();

protected:
    void OnEnabled() override;
    void OnCloned(const Engine::CloneMap& _map) override;

private:
    Engine::Task<void> DOUpdateUI(Engine::CancellationToken _token);
    bool IsFloorOpen() const;
    // The container's canvas group: hits and interaction on or off.
    void SetContainerTakesInput(bool _takes);

    // The listeners of the shown period.
    Engine::Connections m_ShownConnections;
    // For the job-duration text, reused.
    std::string sb;
    std::string lastCooldownText;
    std::string lastPriceText;
    double lastWorkSpeed = -1.0;
    Db::BigInteger lastTotalPrice = -1;
};

} // namespace QF::Game::Components::Stations::Production::UI
