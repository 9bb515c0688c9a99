/*
 * Drives the upgrade popup from two sides. Events cover showing, hiding, a used card and the
 * unlock button, and they refill the list or change the rewarded slot. A loop started on enable
 * polls every kRefreshMs for what has no event here: whether all upgrades are done, whether the
 * next floor's panel is due, and its price and affordability. The loop remembers what it last
 * wrote and touches those UI objects only on a change. The list adapter supplies the sorted models
 * from which the rewarded offer is picked.
 */
#include "game/stages/UIPopupStageUpgrade.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/managers/GameManager.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/stages/LAStageUpgrade.h"
#include "game/stages/StageUpgradeManager.h"
#include "game/stages/UIFrameStageUpgradeItem.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Incremental.h>
#include <DB_PlayerProgress.h>
#include <DB_StageUpgrade.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::Components::Stages::Upgrade::UI
{
namespace
{

using Stations::Production::CentralAirport;

// Asked anew on each use, because the next floor changes as floors are bought. Null without a
// chapter controller, so callers must check it.
CentralAirport* NextFloor()
{
    const auto* chapter = Chapter::ChapterController::Instance();
    return chapter != nullptr ? chapter->GetNextUnlockCentralAirport() : nullptr;
}

bool IsInGame()
{
    const auto* game = Core::Managers::GameManager::Instance();
    return game != nullptr && game->GameState == Core::Managers::GameManager::eGameState::Game;
}

} // namespace

// The rewarded slot is cleared first, so an offer left from an earlier opening does not appear
// while the popup opens. OnShowComplete decides on a new one.
void UIPopupStageUpgrade::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    if (auto* rewarded = upgradeItemRewarded.Get())
        rewarded->Hide({}, {}, false);
    UIPopup::Show(_actionStart, _actionComplete, _withFeedbacks);
    if (auto* manager = StageUpgradeManager::Instance())
        m_UpgradeUsed = manager->ActionUpgradeUsed.Connect(
            [this](const std::shared_ptr<DB_StageUpgrade>& _card) { OnUpgradeUsed(_card); });
    // Uses made while the popup was closed were not heard, as Hide drops the connection, so each
    // opening refills the list.
    CreateAndUpdateData();
}

void UIPopupStageUpgrade::Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIPopup::Hide(_actionStart, _actionComplete, _withFeedbacks);
    m_UpgradeUsed.Disconnect();
}

void UIPopupStageUpgrade::OnShowComplete()
{
    // The offer waits until the popup has finished showing; it then compares the list's models
    // with the cash held at that moment.
    UIPopup::OnShowComplete();
    ShowRewardedUpgrade();
}

void UIPopupStageUpgrade::CreateAndUpdateData()
{
    if (auto* adapter = listAdapter.Get())
        adapter->RetrieveDataAndUpdate();
}

// Whichever card was used, the list and the cash behind the offer may have changed, so the list is
// refilled and the offer withdrawn. No new offer is made here.
void UIPopupStageUpgrade::OnUpgradeUsed(const std::shared_ptr<DB_StageUpgrade>& /*_upgrade*/)
{
    CreateAndUpdateData();
    if (auto* rewarded = upgradeItemRewarded.Get())
        rewarded->Hide({}, {}, false);
}

void UIPopupStageUpgrade::ShowRewardedUpgrade()
{
    // Levels 1 and 2 get no offer; level 3 is the first that can.
    if (DB_PlayerProgress::E_Default()->CurrentPlayerLevel() < kRewardedLevel)
        return;
    const auto* adapter = listAdapter.Get();
    auto* rewarded = upgradeItemRewarded.Get();
    const auto* cash = CashBalance();
    if (adapter == nullptr || rewarded == nullptr || cash == nullptr)
        return;
    const auto models = adapter->SortedModels();
    const Db::BigInteger amount = cash->Amount();
    // One affordable card is enough to cancel the offer, and an equal cost counts as affordable.
    // With 80 cash and cards at 80 and 120 nothing is offered; with 50 cash the card at 80 is.
    for (const auto& model : models)
        if (model.Data->Cost() <= amount)
            return; // a card can be bought: no offer
    // Sorted by cost, so the first is the cheapest.
    const auto* ads = Core::Managers::AdManager::Instance();
    // An empty list has no front to offer, and without a ready ad the slot stays hidden rather
    // than showing a button that cannot deliver.
    if (models.empty() || ads == nullptr || !ads->IsRewardedAdReady())
        return;
    // The slot needs its model and rewarded flag before it becomes visible.
    rewarded->Initialize(models.front(), true);
    rewarded->Show(true);
}

// Switches between the locked view and the purchase view, which are always opposites. The number
// shown is the level that DOUpdateUI tests against: at stage index 4 the text is "5", and level 4
// sees the locked view while level 5 sees the purchase.
void UIPopupStageUpgrade::CheckUI(bool _isLevelEnough)
{
    if (auto* text = lockedWithLevelText.Get())
        text->SetText(std::to_string(DB_PlayerProgress::E_Default()->CurrentStageIndex() + 1));
    if (auto* locked = lockedWithLevelUI.Get())
        locked->SetActive(!_isLevelEnough);
    if (auto* unlock = unlockWithCurrencyUI.Get())
        unlock->SetActive(_isLevelEnough);
}

void UIPopupStageUpgrade::OnClickUnlockNewStage()
{
    CentralAirport* floor = NextFloor();
    // A refused unlock leaves the popup open and the floor's own window in place. Only a
    // successful one closes both, the floor's window first.
    if (floor == nullptr || !floor->UnlockStation())
        return;
    if (auto* window = floor->UnlockWindow.Get())
        window->Hide(true);
    Hide(true);
}

void UIPopupStageUpgrade::OnEnabled()
{
    UIPopup::OnEnabled();
    if (auto* button = m_NewStageUnlockButton.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickUnlockNewStage(); });
    // The loop is tied to the enabled period by the token, so each enabling starts a new one with
    // its remembered states reset.
    StartRoutine(DOUpdateUI(GetDisableCancellationToken()));
}

Engine::Task<void> UIPopupStageUpgrade::DOUpdateUI(Engine::CancellationToken _token)
{
    if (!Engine::Application::isPlaying() || _token.IsCancellationRequested())
        co_return;
    bool lastUpgradeState = false;
    const Engine::GameObject* container = m_NewStageUnlockContainer.Get();
    // Starts from the container's real state, so the first pass writes only if the panel has to
    // change.
    bool lastContainerState = container != nullptr && container->activeSelf();
    bool lastButtonState = false;
    std::string lastUnlockCostText;
    // Written only on change: the button starts as the first state it remembers.
    if (auto* button = m_NewStageUnlockButton.Get())
        button->SetInteractable(lastButtonState);

    while (Engine::Application::isPlaying() && !_token.IsCancellationRequested())
    {
        // Outside the game state or while hidden, the remembered values stand still and nothing in
        // this block is written. The level check below the block runs regardless.
        if (IsInGame() && IsVisible())
        {
            const auto* manager = StageUpgradeManager::Instance();
            const bool completed = manager != nullptr && manager->IsAllUpgradeCompleted();
            // Acts on the change to completed, not on the state itself. Since the flag starts
            // false, a chapter already completed at the first visible pass also triggers it, and
            // later passes do not repeat it while completed stays true.
            if (completed && !lastUpgradeState)
                Hide(
                    {},
                    []
                    {
                        // Runs as the hide's completion action, so the next level is requested
                        // after the popup has closed. It captures nothing and looks the screen up
                        // at that time.
                        if (auto* screen = ::QF::Game::UI::Screens::Game::UIScreenGame::Instance())
                            screen->OnClickBtnNextLevel();
                    },
                    true);
            lastUpgradeState = completed;

            CentralAirport* floor = NextFloor();
            const auto* adapter = listAdapter.Get();
            // Both conditions are needed: an empty list without a next floor has nothing to sell,
            // so the panel stays off.
            const bool panel = adapter != nullptr && adapter->VisibleItemsCount() <= 0 && floor != nullptr;
            if (panel != lastContainerState)
            {
                if (auto* panelObject = m_NewStageUnlockContainer.Get())
                    panelObject->SetActive(panel);
                lastContainerState = panel;
            }
            // Does not depend on panel, so price and button also stay current while cards remain
            // in the list. Without a floor, controller or next value, both keep their last state.
            auto* incremental = floor != nullptr ? floor->IncrementalController() : nullptr;
            if (const auto next = incremental != nullptr ? incremental->GetNextIncrementalValue() : nullptr)
            {
                std::string text = Core::Utilities::BigIntegerExtensions::GetPrettyValue(next->Cost());
                // Compares the formatted price, so costs that read the same cause no new write to
                // the label.
                if (text != lastUnlockCostText)
                {
                    if (auto* label = m_NewStageUnlockCostText.Get())
                        label->SetText(text);
                    lastUnlockCostText = std::move(text);
                }
                // Tracked apart from the price, because affordability can change with the cash
                // while the cost stays the same.
                const bool affordable = incremental->IsEnoughCost();
                if (affordable != lastButtonState)
                {
                    if (auto* button = m_NewStageUnlockButton.Get())
                        button->SetInteractable(affordable);
                    lastButtonState = affordable;
                }
            }
        }
        const auto progress = DB_PlayerProgress::E_Default();
        // Uses the same index plus one that CheckUI prints, so the two must be changed together.
        CheckUI(progress->CurrentPlayerLevel() >= progress->CurrentStageIndex() + 1);
        co_await Engine::Scheduler::Delay(kRefreshMs, _token);
    }
}

} // namespace QF::Game::Components::Stages::Upgrade::UI
