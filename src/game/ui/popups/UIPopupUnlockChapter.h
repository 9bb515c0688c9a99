#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <engine/Object.h>
#include <engine/Task.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class DB_Chapter;

namespace Engine
{
class CancellationToken;
}
namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::UI::Popups::UnlockLevel
{

class UIUnlockStageRewardItem;

// How far the current chapter has come (its stages' levels against their required levels), the completion
// rewards of its stages up to the current one, and, once every stage is at its required level, the button
// that pays them out and moves the player to the next chapter.
//
// One opening pays once. The button turns off at the press, and stays off while the payout's unlock is
// under way (the wait before the chapter change, then the change itself), even when the popup is closed and
// opened again meanwhile.
class UIPopupUnlockChapter : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupUnlockChapter>
{
public:
    static constexpr std::string_view kExpandCaption = "EXPAND";
    // From the payout to the chapter change.
    static constexpr int kUnlockDelayMilliseconds = 1500;

    // Scene settings.
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> btnUnlock;
    Engine::Handle<Engine::UI::Text> txtExpand;
    Engine::Handle<Engine::UI::Text> nextChapterText;
    Engine::Handle<Engine::UI::Image> nextChapterIcon;
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> sliderProgress;
    Engine::Handle<Engine::UI::Text> sliderProgressText;
    // Copied for each listed reward (an inactive object outside the list).
    Engine::Handle<UIUnlockStageRewardItem> rewardItemTemplate;
    // The parent of the copies (a vertical layout group).
    Engine::Handle<Engine::UI::RectTransform> rewardsContainer;

    // Builds the reward list; every chapter load calls it.
    void Initialize() override;
    using UIPopup::Show;
    // Shows only while the progress row has a current and a next chapter.
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _animated) override;
    // The unlock button's handler: pays the listed rewards in order, then unlocks the next chapter after
    // kUnlockDelayMilliseconds and hides the popup.
    void OnClickBtnUpgrade();

    // The listed rewards in creation order; none before the first Initialize.
    const std::optional<std::vector<Engine::Handle<UIUnlockStageRewardItem>>>& RewardItems() const
    {
        return rewardItems;
    }
    bool IsRewardClaimed() const { return isRewardClaimed; }
    // From a payout until its chapter change has ended.
    bool IsUnlockUnderWay() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void CreateRewardItems();
    void UpdateProgressSlider();
    void UpdateBtnUpgrade();
    Engine::Task<void> DOUnlockChapter(Engine::CancellationToken _token);

    std::optional<std::vector<Engine::Handle<UIUnlockStageRewardItem>>> rewardItems;
    std::shared_ptr<DB_Chapter> currentChapter;
    std::shared_ptr<DB_Chapter> nextChapter;
    bool isRewardClaimed = false;
    // The wait between a payout and its call of the level manager's unlock, which guards from then on.
    bool m_IsUnlockWaiting = false;
};

} // namespace QF::Game::UI::Popups::UnlockLevel
