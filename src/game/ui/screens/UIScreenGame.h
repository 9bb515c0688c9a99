#pragma once

#include "core/ui/Screen/UIScreen.h"

#include <engine/Cancellation.h>
#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DB_StageUpgrade;

namespace Engine::UI
{
class Text;
}

namespace QF::UI::Core::Components::Alert
{
class UIAlert;
}
namespace QF::UI::Core::Components::Button
{
class UIButton;
}
namespace QF::Game::Components::Missions::UI
{
class UIButtonMission;
}
namespace QF::Game::Components::Stages::Upgrade::UI
{
class UIFrameStageUpgradeScreenItem;
}
namespace QF::Game::Components::Structures
{
class RateUI;
class UIMessageBubble;
} // namespace QF::Game::Components::Structures

namespace QF::Game::UI::Screens::Game
{

// The heads-up screen over the hotel: the buttons of every feature window with their badges, the free loot
// box, no-ads, and a registry of further buttons other features look up by id (the timed offers, the shop's
// bundles). While it is shown, a loop brings the buttons and badges into line with the rows once a second
// (only in game state Game); the first pass runs inside Show. Each Show replaces the loop of the one
// before, so repeated chapter loads run one loop.
class UIScreenGame : public ::QF::UI::Core::Components::Screen::UIScreen<UIScreenGame>
{
public:
    using UIButton = ::QF::UI::Core::Components::Button::UIButton;
    using UIAlert = ::QF::UI::Core::Components::Alert::UIAlert;

    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::Game::UIScreenGame";
    static constexpr int kRefreshMilliseconds = 1000;
    // The card of the screen shows only above this player level (the badge shows at any level); the
    // loot-box lock shows at and below it.
    static constexpr int kFeatureLevel = 2;

    struct ButtonData
    {
        std::string m_ButtonID;
        Engine::Handle<UIButton> m_Button;
    };

    // Scene settings: the registry entries, in order.
    std::vector<ButtonData> listButton;

    // Scene settings: the buttons, their texts and badges.
    Engine::Handle<UIButton> btnChallenges;
    Engine::Handle<UIButton> btnActiveBoosts;
    Engine::Handle<UIButton> btnShop;
    Engine::Handle<UIButton> btnLootBox;
    // A lock over the loot-box button; only its object is switched.
    Engine::Handle<UIButton> btnLootBoxLock;
    Engine::Handle<UIButton> btnNoAds;
    Engine::Handle<UIButton> btnDailySpin;
    Engine::Handle<UIButton> btnDailyLoginRewards;
    Engine::Handle<UIButton> btnInventory;
    Engine::Handle<UIButton> btnUpgrades;
    Engine::Handle<UIButton> btnVault;
    Engine::Handle<Components::Missions::UI::UIButtonMission> btnMission;
    Engine::Handle<UIButton> btnFreeBox;
    Engine::Handle<Engine::UI::Text> txtFreeBoxPurchaseText;
    Engine::Handle<Engine::UI::Text> txtLootBoxAmount;
    Engine::Handle<Engine::UI::Text> txtChallengeRemainingTime;
    // The rating widget and its rate bubble, read by the rating.
    Engine::Handle<Components::Structures::RateUI> m_RateUI;
    // Holds the rating widget; the rating's questions run only while this object is active.
    Engine::Handle<Engine::GameObject> m_RatingContainer;
    Engine::Handle<Engine::GameObject> m_PlayerLevelButton;
    Engine::Handle<Components::Structures::UIMessageBubble> m_RateMessageBubble;
    Engine::Handle<Engine::GameObject> m_ObjectLevelUnlocker;
    Engine::Handle<UIAlert> alertChallenges;
    Engine::Handle<UIAlert> alertVault;
    Engine::Handle<UIAlert> alertUpgrades;
    // Shown while the next stage can be unlocked.
    Engine::Handle<UIAlert> alertNextStage;
    Engine::Handle<UIAlert> alertShop;
    Engine::Handle<UIAlert> alertInventory;
    Engine::Handle<UIAlert> alertDailySpin;
    Engine::Handle<UIAlert> alertDailyLoginReward;
    Engine::Handle<UIAlert> alertFreeBox;
    // Offers the first affordable stage upgrade.
    Engine::Handle<Components::Stages::Upgrade::UI::UIFrameStageUpgradeScreenItem>
        frameStageUpgradeScreenItem;
    // Switched on for a while by the level manager after the first start of a stage.
    Engine::Handle<Engine::GameObject> ConfettiContainer;

    // Built from listButton when the screen is created; the first entry of an id wins.
    std::map<std::string, ButtonData, std::less<>> buttonDictionary;
    // The affordable cards found by the last pass.
    std::vector<std::shared_ptr<DB_StageUpgrade>> upgrades;

    UIScreenGame() = default;
    UIScreenGame(const UIScreenGame&) = delete;
    UIScreenGame& operator=(const UIScreenGame&) = delete;
    ~UIScreenGame() override;

    UIButton* BtnChallenges() const;
    UIButton* BtnInventory() const;

    // The registry's button of that id; none, with a warning, for an unknown id.
    UIButton* GetButton(std::string_view _buttonID) const;

    using UIScreen::Hide;
    using UIScreen::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;

    // One pass of the refresh: every step whose button's object is active, in order.
    void RefreshButtons();

    // The click handlers, bound to the buttons on the scene object; each opens its window animated.
    void OnClickFreeBox();
    void OnClickBtnSettings();
    void OnClickBtnNextLevel();
    void OnClickBtnActiveBoosts();
    void OnClickBtnUpgrades();
    void OnClickMissions();
    void OnClickBtnChallenges();
    void OnClickBtnVault();
    void OnClickBtnShop();
    void OnClickBtnNoAds();
    void OnClickBtnInventory();
    void OnClickBtnLootBox();
    void OnClickBtnDailySpin();
    void OnClickBtnDailyLoginRewards();

protected:
    void OnCreated() override;

private:
    Engine::Task<void> DORefresh(Engine::CancellationToken _token);

    // The steps, in the order of a pass.
    void UpdateBtnFreeBox();
    void UpdateBtnNoAds();
    void UpdateBtnActiveBoosts();
    void UpdateBtnChallenges();
    void UpdateBtnUpgrades();
    void UpdateBtnVault();
    void UpdateBtnShop();
    void UpdateBtnLootBox();
    void UpdateBtnInventory();
    void UpdateBtnDailySpin();
    void UpdateBtnDailyLoginRewards();
    void UpdateBtnUnlockStage();

    // The refresh loop of the latest Show.
    Engine::RoutineSlot m_Refresh;
};

} // namespace QF::Game::UI::Screens::Game
