#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <db/BigInteger.h>
#include <db/TimeSpan.h>
#include <engine/Object.h>

#include <optional>
#include <string_view>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::UI::Popups::OfflineEarning
{

// The cash the hotel made while the player was away: the minutes since LastLogoutTime, capped at the
// player's offline limit, times the estimated income per minute. Closing the popup (its button or its
// background) collects the amount; a rewarded ad collects twice the amount. Offered after every chapter start
// and on every focus regain while hidden; an open popup keeps the amount it opened with. At a chapter start
// the guests are only starting to arrive, so that offer counts the chapter's guests (never fewer than those
// alive); a focus regain counts the guests alive.
class UIPopupOfflineEarning : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupOfflineEarning>
{
public:
    static constexpr std::string_view kPlacement = "Offline_Earning";
    static constexpr std::string_view kSource = "Offline_Earning";
    static constexpr std::string_view kDoubleSource = "Offline_Earning_Double";
    static constexpr float kParticleSeconds = 1.0f;
    static constexpr const char* kMultiplierFormat = "x{0}";
    static constexpr const char* kTimeSeparator = " / ";

    // Scene settings.
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> buttonCollectDouble;
    Engine::Handle<Engine::UI::Text> rewardText;
    Engine::Handle<Engine::UI::Image> imgRewardIcon;
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> sliderOfflineEarningMaxTime;
    Engine::Handle<Engine::UI::Text> txtOfflineEarningMaxTime;
    Engine::Handle<Engine::UI::Text> txtOfflineEarningMaxTimeMultiplier;
    Engine::Handle<Engine::UI::Image> imgOfflineEarningMaxTimeVaultIcon;

    // The amount of the last Show, which collecting pays.
    const Db::BigInteger& Reward() const { return reward; }

    using UIPopup::Show;
    // Computes the amount (every call, also when nothing shows) and shows the popup only when the player was
    // away at least OfflineEarningShowMinMinute minutes and the amount is above 0.
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    // The offer after a chapter start, animated, drawn with the chapter's guest count.
    void Initialize() override;
    // Hides at once and collects the single amount.
    void OnButtonCloseClick() override;

    // Shows the offer as it reads after `_away` away (a sample, for a picture of the popup); the saved times
    // stay as they are.
    void ShowSample(Db::TimeSpan _away);
    // Local now − LastLogoutTime (the sample's time away once ShowSample ran).
    Db::TimeSpan GetOfflineTime() const;
    // The capped minutes times the income per minute (estimated with at least `_minimumGuests` guests), as
    // doubles, the fraction dropped; stored as the reward.
    Db::BigInteger GetOfflineEarning(int _minimumGuests = 0);
    void SetupSlider();
    // Asks for the rewarded ad of the double amount; only an earned one collects and closes.
    void OnClickCollectDouble();
    void CollectDefaultReward();
    void CollectDoubleReward();

private:
    // Show, with the income estimated from at least `_minimumGuests` guests.
    void Offer(int _minimumGuests, const Action& _actionStart, const Action& _actionComplete,
               bool _withFeedbacks);
    void ShowVaultItem();
    // Moves LastLogoutTime to now, before the payment's save is requested, so the save carries both and the
    // same time away is never paid twice.
    static void RestartOfflineTime();
    void Pay(const Db::BigInteger& _amount, std::string_view _source);

    Db::BigInteger reward;
    std::optional<Db::TimeSpan> sampleAway;
};

} // namespace QF::Game::UI::Popups::OfflineEarning
