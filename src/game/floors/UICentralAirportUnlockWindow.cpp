/*
 * Polls the cash balance and the player's level while the window is enabled, and turns them into
 * the button's state and the choice between price and level notice. Initialize supplies the floor,
 * the balance and the required level that the rest reads; until it has run, UpdateBtn returns
 * without changing anything. The purchase itself is left to the floor's UnlockStation, whose
 * result decides whether the window closes.
 */
#include "game/floors/UICentralAirportUnlockWindow.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorWindowBubble.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/PlayerState.h"

#include <DB_Currency.h>
#include <DB_Incremental.h>
#include <DB_PlayerProgress.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::Components::Stations::Production::UI
{
namespace
{

// The floor's price: the cost of its first level row; none without rows.
std::shared_ptr<DB_Incremental> PriceRow(const CentralAirport& _floor)
{
    const auto rows = _floor.Incremental();
    return rows && !rows->empty() ? rows->front() : nullptr;
}

} // namespace

void UICentralAirportUnlockWindow::Initialize()
{
    station = GetComponentInParent<CentralAirport>(true);
    balance = CashBalance();
    const CentralAirport* floor = station.Get();
    if (floor == nullptr)
        return;
    floorIndex = floor->m_FloorIndex;
    if (Engine::UI::Text* level = starLevelText.Get())
        level->SetText(std::to_string(floorIndex));
    if (!floor->IsLocked())
        return;
    if (const auto price = PriceRow(*floor))
        if (Engine::UI::Text* cost = costText.Get())
            cost->SetText(Core::Utilities::BigIntegerExtensions::GetPrettyValue(price->Cost()));
    UpdateIcon();
}

void UICentralAirportUnlockWindow::UpdateIcon()
{
    if (!getIconFromDB)
        return;
    if (Engine::UI::Image* icon = currencyIcon.Get())
        if (const auto cash = DB_Currency::E_Cash())
            icon->SetSprite(cash->DefaultIcon().Path);
}

void UICentralAirportUnlockWindow::OnEnabled()
{
    UIFrame::OnEnabled();
    // The routine runs on the disable token, so it ends with the enabled period and a later enable
    // does not add a second loop beside it.
    StartRoutine(DOUpdateUI(GetDisableCancellationToken()));
}

Engine::Task<void> UICentralAirportUnlockWindow::DOUpdateUI(Engine::CancellationToken _token)
{
    while (Engine::Application::isPlaying() && !_token.IsCancellationRequested())
    {
        // Without a floor, as before Initialize, the loop keeps waiting rather than ending, so it
        // picks the floor up on a later pass.
        if (const CentralAirport* floor = station.Get())
        {
            // A floor is never locked again: the loop has nothing left to do.
            if (!floor->IsLocked())
                co_return;
            UpdateBtn();
        }
        co_await Engine::Scheduler::Delay(kRefreshMilliseconds, _token);
    }
}

void UICentralAirportUnlockWindow::Show(const Action& _actionStart, const Action& _actionComplete,
                                        bool _withFeedbacks)
{
    UIFrame::Show(_actionStart, _actionComplete, _withFeedbacks);
    // Refreshing here keeps the window from opening with a state up to 500 ms old.
    UpdateBtn();
    SetBubbleArrowPos();
}

void UICentralAirportUnlockWindow::UpdateBtn()
{
    const CentralAirport* floor = station.Get();
    const auto* cash = balance.Get();
    const auto price = floor != nullptr ? PriceRow(*floor) : nullptr;
    // Leaving here also skips CheckUI, so both panels stay as they were.
    if (cash == nullptr || price == nullptr)
        return;
    const bool affordable = cash->CanSpend(price->Cost());
    // Acts only when affordability changes, so the attention animation is not restarted on every
    // pass. With a price of 100, cash rising from 80 to 120 enables the button and plays it once;
    // the next passes find the states equal.
    if (auto* button = unlockBtn.Get(); button != nullptr && affordable != button->interactable())
    {
        button->SetInteractable(affordable);
        if (Engine::FeedbackPlayer* attention = activeFeedback.Get())
        {
            if (affordable)
                attention->PlayFeedbacks();
            else
                attention->StopFeedbacks();
        }
    }
    const auto progress = DB_PlayerProgress::E_Default();
    // An equal level is enough: floor 5 can be bought from level 5. A missing progress row counts
    // as too low.
    CheckUI(progress != nullptr && progress->CurrentPlayerLevel() >= floorIndex);
}

void UICentralAirportUnlockWindow::CheckUI(bool _isLevelEnough)
{
    if (Engine::GameObject* locked = lockedWithLevelUI.Get())
        locked->SetActive(!_isLevelEnough);
    if (Engine::GameObject* buy = unlockWithCurrencyUI.Get())
        buy->SetActive(_isLevelEnough);
}

void UICentralAirportUnlockWindow::SetBubbleArrowPos()
{
    if (auto* rect = GetComponent<Engine::UI::RectTransform>())
        PlaceBubble(*rect, bubbleArrow.Get());
}

void UICentralAirportUnlockWindow::OnClickUnlockBtn()
{
    // A refused purchase returns false and leaves the window open, without the sound.
    if (CentralAirport* floor = station.Get(); floor != nullptr && floor->UnlockStation())
    {
        Play(fbPurchase);
        Hide(true);
    }
}

} // namespace QF::Game::Components::Stations::Production::UI
