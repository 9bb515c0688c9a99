#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Cancellation.h>
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <memory>
#include <string>

class DB_StageUpgrade;

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Stages::Upgrade::UI
{

class LAStageUpgrade;
class UIFrameStageUpgradeItem;

// The stage upgrade cards of the reached stages, cheapest first; a rewarded slot offering the cheapest card
// for an ad while none is affordable (from player level 3); once the list is empty, the panel that buys the
// next stage's first floor. When every card of the chapter's last stage is used it closes itself and leads
// on to the next chapter.
class UIPopupStageUpgrade : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupStageUpgrade>
{
public:
    static constexpr int kRefreshMs = 250;
    static constexpr int kRewardedLevel = 3;

    // Scene settings.
    Engine::Handle<LAStageUpgrade> listAdapter;
    Engine::Handle<Engine::GameObject> m_NewStageUnlockContainer;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> m_NewStageUnlockButton;
    Engine::Handle<Engine::UI::Text> m_NewStageUnlockCostText;
    Engine::Handle<Engine::GameObject> unlockWithCurrencyUI;
    Engine::Handle<Engine::GameObject> lockedWithLevelUI;
    Engine::Handle<Engine::UI::Text> lockedWithLevelText;
    Engine::Handle<UIFrameStageUpgradeItem> upgradeItemRewarded;

    void Initialize() override {}
    using UIPopup::Hide;
    using UIPopup::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void OnShowComplete() override;

    void CreateAndUpdateData();
    void ShowRewardedUpgrade();
    void CheckUI(bool _isLevelEnough);
    void OnClickUnlockNewStage();
    void OnUpgradeUsed(const std::shared_ptr<DB_StageUpgrade>& _upgrade);

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOUpdateUI(Engine::CancellationToken _token);

    // Between Show and Hide.
    Engine::Connection m_UpgradeUsed;
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
