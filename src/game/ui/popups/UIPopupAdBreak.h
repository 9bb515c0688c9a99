#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <db/BigInteger.h>
#include <engine/Object.h>

#include <string>
#include <string_view>

namespace Engine::UI
{
class Text;
}

namespace QF::Game::UI::Popups::AdBreak
{

// The announcement before an interstitial ad, with the cash it pays when the ad closes: a minute of the
// hotel's income, or 500 while there is none. Opened and paid by the ad manager only.
class UIPopupAdBreak : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupAdBreak>
{
public:
    // The reward while the hotel earns nothing.
    static constexpr int kRewardWithoutIncome = 500;
    static constexpr float kParticleSeconds = 1.0f;

    // Scene settings.
    // Shows the reward; its object is where the cash particles start.
    Engine::Handle<Engine::UI::Text> txtRewardAmount;

    const Db::BigInteger& RewardAmount() const { return rewardAmount; }
    const std::string& Source() const { return source; }

    using UIPopup::Show;
    // Keeps `_source` (the interstitial's placement) as the payment's wallet source, computes the reward and
    // shows the popup with its animation.
    void Show(std::string_view _source);
    void Show(const char* _source) { Show(std::string_view(_source)); }
    // Computes the reward before every show.
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _animated) override;
    // Computes and shows the reward.
    void Initialize() override;
    // Pays the reward into the Cash balance and hides the popup at once.
    void GiveReward();

private:
    Db::BigInteger rewardAmount;
    std::string source;
};

} // namespace QF::Game::UI::Popups::AdBreak
