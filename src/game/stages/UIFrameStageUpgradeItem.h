#pragma once

#include "core/ui/Frame/UIFrame.h"
#include "game/stages/StageUpgradeItemModel.h"

#include <engine/Cancellation.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <memory>
#include <string_view>

class DB_StageUpgrade;

namespace Engine
{
class FeedbackPlayer;
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QF::UI::Core::Components::Button
{
class UIButton;
}
namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::Game::Components::Stages::Upgrade::UI
{

// One stage upgrade card: its title, its subtitle with the count of its targets (or its value), its cash
// cost or the rewarded look, its picture and type icon, and the use button, kept interactable while the cash
// pays it.
class UIFrameStageUpgradeItem : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr std::string_view kRewardedPlacement = "Stage_Upgrade";
    static constexpr int kRefreshMs = 200;

    // Scene settings.
    Engine::Handle<Engine::UI::Text> titleText;
    Engine::Handle<Engine::UI::Text> subTitleText;
    Engine::Handle<Engine::UI::Text> costText;
    Engine::Handle<Engine::UI::Image> upgradeImage;
    Engine::Handle<Engine::GameObject> upgradeTypeImageContainer;
    Engine::Handle<Engine::UI::Image> upgradeTypeImage;
    Engine::Handle<Engine::UI::Image> costCurrencyImage;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> useBtn;
    Engine::Handle<Engine::FeedbackPlayer> fbUpgrade;

    const StageUpgradeItemModel& Model() const { return model; }
    // The model's card, or none without a model.
    const std::shared_ptr<DB_StageUpgrade>& UpgradeData() const { return model.Data; }
    bool IsRewarded() const { return isRewarded; }
    bool IsInitialized() const { return isInitialized; }

    virtual void Initialize(StageUpgradeItemModel _model, bool _isRewarded);
    using UIFrame::Show;
    // Initialize, then the element's show.
    void Show(StageUpgradeItemModel _model, bool _isRewarded, const Action& _actionStart,
              const Action& _actionComplete, bool _withFeedbacks);
    // A rewarded card asks for a rewarded ad first; a cash card is used only while the cash pays it.
    virtual void OnClickUseBtn();
    virtual void UseUpgrade(bool _isRewarded);
    // After a successful use; nothing here.
    virtual void OnUpgradeUsed() {}

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOUpdate(Engine::CancellationToken _token);
    bool CanPay() const;

    StageUpgradeItemModel model;
    Engine::Handle<::QF::Core::Data::Local::Wallet::CurrencyBalance> balance;
    bool isInitialized = false;
    bool isRewarded = false;
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
