#pragma once

#include "core/ui/Frame/UIFrame.h"

#include <db/BigInteger.h>
#include <engine/Object.h>
#include <engine/ui/DrawList.h>

#include <memory>
#include <string_view>

class DB_DailyChallenge;

namespace Engine
{
class FeedbackPlayer;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QF::UI::Core::Components::Button
{
class UIButton;
}
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::Components::Challenges::UI
{

// One challenge of the challenges popup: its kind's icon and title, the progress, the reward with its plain
// and its ad-multiplied collect buttons, and the collected mark. Three looks: open (buttons shown, not
// interactable), completed (buttons interactable), collected (buttons hidden, mark shown, bar in
// sliderCompletedColor).
class UIPopupDailyChallengeItem : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr std::string_view kSource = "Challenge_Collect_Reward";
    static constexpr std::string_view kPlacement = "DailyChallenge";
    static constexpr float kParticleSeconds = 0.25f;

    // Scene settings.
    Engine::Handle<Engine::UI::Text> txtTitle;
    Engine::Handle<Engine::UI::Text> txtProgress;
    Engine::Handle<Engine::UI::Text> txtRewardAmount;
    Engine::Handle<Engine::UI::Text> txtRewardAmountRewarded;
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> sliderProgress;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> btnCollect;
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> btnCollectRewarded;
    // Where a paid reward's flight starts.
    Engine::Handle<Engine::UI::Image> imgRewardIcon;
    Engine::Handle<Engine::UI::Image> imgRewardIconRewarded;
    Engine::Handle<Engine::UI::Image> imgChallengeType;
    Engine::Handle<Engine::UI::Image> imgCompleted;
    Engine::Handle<Engine::FeedbackPlayer> fbCollectReward;
    Engine::UI::Color sliderCompletedColor{1, 1, 1, 1};

    const std::shared_ptr<DB_DailyChallenge>& ChallengeData() const { return challengeData; }

    // Shows `_challengeData`; none leaves the views as they are.
    void Initialize(std::shared_ptr<DB_DailyChallenge> _challengeData);
    // Writes every view from the row: the title is the kind's Description with "{0}" = RequiredAmount, the
    // progress "{0}/{1}" and its bar (full when nothing is required), both amounts and icons.
    void UpdateItem();

    // Pays RewardAmount into the balance named like the reward currency, once.
    void OnClickBtnCollectReward();
    // Asks for the rewarded ad "DailyChallenge"; its reward pays RewardAmount x
    // DailyChallengeRewardMultiplier if the challenge is still uncollected then.
    void OnClickCollectRewarded();

protected:
    void OnEnabled() override;

private:
    // The payment of a completed, uncollected challenge: the balance is looked up first (a missing one is
    // logged and pays nothing), then the flag, the balance with its flight from `_sender`, the analytics.
    // False when nothing was paid.
    static bool Collect(const std::shared_ptr<DB_DailyChallenge>& _challenge, const Db::BigInteger& _amount,
                        bool _isRewarded, Engine::GameObject* _sender);
    void OnCollected();

    std::shared_ptr<DB_DailyChallenge> challengeData;
};

} // namespace QF::Game::Components::Challenges::UI
