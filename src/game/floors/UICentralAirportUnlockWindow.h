#pragma once

#include "core/ui/Frame/UIFrame.h"

#include <engine/Object.h>
#include <engine/Task.h>

#include <cstdint>

namespace Engine
{
class CancellationToken;
class FeedbackPlayer;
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

// The unlock window over a locked floor: the floor's price (read once) with the buy button while the
// player's level reaches the floor's, otherwise the level it needs. The button is interactable while the cash
// covers the price, and an attention animation plays meanwhile. Refreshed every 500 ms until the floor opens.
class UICentralAirportUnlockWindow : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    static constexpr int kRefreshMilliseconds = 500;

    // Scene settings.
    Engine::Handle<::QF::UI::Core::Components::Button::UIButton> unlockBtn;
    Engine::Handle<Engine::UI::Text> costText;
    Engine::Handle<Engine::UI::Image> currencyIcon;
    // Take the cash icon from the currency row.
    bool getIconFromDB = true;
    Engine::Handle<::QF::UI::Core::Components::Alert::UIAlert> alert;
    Engine::Handle<Engine::UI::RectTransform> bubbleArrow;
    // The price and the buy button.
    Engine::Handle<Engine::GameObject> unlockWithCurrencyUI;
    // The level notice.
    Engine::Handle<Engine::GameObject> lockedWithLevelUI;
    Engine::Handle<Engine::UI::Text> starLevelText;
    Engine::Handle<Engine::FeedbackPlayer> activeFeedback;
    // Played when the buy button has opened the floor (the purchase sound); may be empty.
    Engine::Handle<Engine::FeedbackPlayer> fbPurchase;

    // Run-time state.
    std::int32_t floorIndex = 0;
    Engine::Handle<CentralAirport> station;
    Engine::Handle<::QF::Core::Data::Local::Wallet::CurrencyBalance> balance;

    // Once, by the floor: finds the floor and the cash balance, writes the required level and, while the
    // floor is locked, its price.
    void Initialize();

    using UIFrame::Show;
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;

    void UpdateBtn();
    void UpdateIcon();
    // Shows the price and button when the player's level is enough, the level notice otherwise.
    void CheckUI(bool _isLevelEnough);
    void SetBubbleArrowPos();
    // Bound to the buy button's click: buys the floor and hides the window once it is open.
    void OnClickUnlockBtn();

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOUpdateUI(Engine::CancellationToken _token);
};

} // namespace QF::Game::Components::Stations::Production::UI
