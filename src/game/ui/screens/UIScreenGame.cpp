/*
 * Keeps the screen's button registry, runs its refresh loop and turns clicks into windows or
 * purchases. OnCreated fills buttonDictionary from the scene's list and GetButton reads it, so a
 * lookup made before creation finds nothing. Show and Hide start and stop the loop that calls
 * RefreshButtons, which carries the state of the rows to the buttons. The click handlers run apart
 * from that loop: a purchase is handed to the shop manager without waiting for its outcome, and
 * the screen picks up changed rows on a later pass.
 */
#include "game/ui/screens/UIScreenGame.h"

#include "core/managers/GameManager.h"
#include "core/ui/Button/UIButton.h"
#include "game/boost/UIPopupActiveBoosts.h"
#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/dailyevents/DailyLoginRewardManager.h"
#include "game/dailyevents/UIPopupDailyActivityReward.h"
#include "game/dailyevents/UIPopupDailyLoginReward.h"
#include "game/dailyevents/UIScreenDailySpin.h"
#include "game/missions/UIButtonMission.h"
#include "game/missions/UIPopupMissions.h"
#include "game/shop/ShopManager.h"
#include "game/stages/StageUpgradeManager.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/ui/popups/UIPopupComingSoon.h"
#include "game/ui/popups/UIPopupLootBoxInventory.h"
#include "game/ui/popups/UIPopupSettings.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"
#include "game/ui/screens/UIScreenShop.h"
#include "game/vault/UIPopupVault.h"

#include <DB_PlayerProgress.h>
#include <DB_Shop.h>
#include <DB_ShopItem.h>
#include <DB_ShopNoAds.h>
#include <DB_ViewReward.h>
#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>

#include <string>

namespace QF::Game::UI::Screens::Game
{
namespace
{

using Core::Managers::GameManager;

// Opens a window of another feature with animation, without callbacks.
template <class Window> void Open()
{
    // A window that has no instance makes the click do nothing.
    if (Window* window = Window::Instance())
        window->Show({}, {}, true);
}

// Starts a purchase as the game screen does: no button, no callbacks, not awaited (it runs among the
// shop manager's routines).
void StartPurchase(std::shared_ptr<DB_ShopItem> _item)
{
    // An empty item or an absent shop manager starts nothing, so callers may pass the result of a
    // search unchecked.
    auto* shop = Components::Shop::ShopManager::Instance();
    if (shop != nullptr && _item)
        shop->StartRoutine(shop->DOPurchase(std::move(_item)));
}

} // namespace

UIScreenGame::~UIScreenGame() = default;

void UIScreenGame::OnCreated()
{
    UIScreen::OnCreated();
    for (const ButtonData& entry : listButton)
    {
        // emplace alone would also keep the first entry; the test is here so that the duplicate is
        // reported.
        if (buttonDictionary.contains(entry.m_ButtonID))
        {
            Engine::Debug::LogWarning("Duplicate Button ID found: " + entry.m_ButtonID);
            continue;
        }
        // The entry is copied, so later changes to listButton do not reach the registry.
        buttonDictionary.emplace(entry.m_ButtonID, entry);
    }
    if (Components::Missions::UI::UIButtonMission* mission = btnMission.Get())
        mission->CheckVisual();
}

UIScreenGame::UIButton* UIScreenGame::BtnChallenges() const
{
    return btnChallenges.Get();
}

UIScreenGame::UIButton* UIScreenGame::BtnInventory() const
{
    return btnInventory.Get();
}

UIScreenGame::UIButton* UIScreenGame::GetButton(std::string_view _buttonID) const
{
    const auto entry = buttonDictionary.find(_buttonID);
    if (entry == buttonDictionary.end())
    {
        Engine::Debug::LogWarning("Button ID not found: " + std::string(_buttonID));
        return nullptr;
    }
    // A known id can still give null, without a warning, when its handle holds no button.
    return entry->second.m_Button.Get();
}

void UIScreenGame::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    // The base call comes first because DORefresh works only while the screen is Shown. Started
    // earlier, the first pass would skip a screen still hidden, and its buttons would stay stale
    // for another second.
    UIScreen::Show(_actionStart, _actionComplete, _withFeedbacks);
    // The loop of an earlier Show ends here: one loop at a time, whatever the number of chapter loads.
    m_Refresh.Restart(*this, [this](Engine::CancellationToken _token) { return DORefresh(_token); });
}

void UIScreenGame::Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    UIElement::Hide(_actionStart, _actionComplete, _withFeedbacks);
    // The loop's own visibility test already keeps a hidden screen from refreshing; stopping it
    // also ends the waiting routine.
    m_Refresh.Stop();
}

Engine::Task<void> UIScreenGame::DORefresh(Engine::CancellationToken _token)
{
    // The pass comes before the delay, so a new loop acts at once. The conditions are read again
    // each time, so a pass that finds the wrong state is skipped without ending the loop.
    while (Engine::Application::isPlaying() && !_token.IsCancellationRequested())
    {
        const GameManager* game = GameManager::Instance();
        if (game != nullptr && game->GameState == GameManager::eGameState::Game &&
            VisibilityState() == eVisibility::Shown)
            RefreshButtons();
        co_await Engine::Scheduler::Delay(kRefreshMilliseconds, _token);
    }
}

void UIScreenGame::OnClickFreeBox()
{
    const auto category = DB_Shop::E_LootBoxes();
    const auto items = category ? category->ShopItem() : std::nullopt;
    if (!items || items->empty())
        return;
    const auto& box = items->front();
    // The limit is tested again on the click because the button is only brought into line once a
    // second and may still be on screen. With a limit of 3, a box taken twice can be bought, one
    // taken three times cannot.
    if (box && box->PurchasedAmount() < box->PurchaseLimit())
        StartPurchase(box);
}

void UIScreenGame::OnClickBtnSettings()
{
    Open<Popups::Settings::UIPopupSettings>();
}

void UIScreenGame::OnClickBtnNextLevel()
{
    // A progress row without a next chapter means there is nothing to unlock, so the other popup
    // opens instead.
    if (DB_PlayerProgress::E_Default()->NextChapter().ToRow() != nullptr)
        Open<Popups::UnlockLevel::UIPopupUnlockChapter>();
    else
        Open<Popups::UnlockLevel::UIPopupComingSoon>();
}

void UIScreenGame::OnClickBtnActiveBoosts()
{
    Open<Components::Boost::UI::UIPopupActiveBoosts>();
}

void UIScreenGame::OnClickBtnUpgrades()
{
    const auto* upgradesManager = Components::Stages::Upgrade::StageUpgradeManager::Instance();
    // Once every upgrade is done, this button acts as the next-level button. Without a manager the
    // upgrade popup is opened.
    if (upgradesManager != nullptr && upgradesManager->IsAllUpgradeCompleted())
        OnClickBtnNextLevel();
    else
        Open<Components::Stages::Upgrade::UI::UIPopupStageUpgrade>();
}

void UIScreenGame::OnClickMissions()
{
    Open<Components::Missions::UI::UIPopupMissions>();
}

void UIScreenGame::OnClickBtnChallenges()
{
    Open<Components::Challenges::UI::UIPopupDailyChallenges>();
}

void UIScreenGame::OnClickBtnVault()
{
    Open<Components::Vault::UI::UIPopupVault>();
}

void UIScreenGame::OnClickBtnShop()
{
    Open<Shop::UIScreenShop>();
}

void UIScreenGame::OnClickBtnNoAds()
{
    // The item is recognised by the type of the row it grants, not by an id, so it may be renamed
    // or moved in the shop. If none matches, StartPurchase ignores the empty result.
    const auto item = DB_ShopItem::FindEntity(
        [](const DB_ShopItem& _item)
        {
            const auto granted = _item.Item();
            return granted && dynamic_cast<const DB_ShopNoAds*>(&granted->Row()) != nullptr;
        });
    StartPurchase(item);
}

void UIScreenGame::OnClickBtnInventory()
{
    Open<MainCharacterInventory::UIScreenMainCharacterInventory>();
}

void UIScreenGame::OnClickBtnLootBox()
{
    Open<Popups::LootBox::UIPopupLootBoxInventory>();
}

void UIScreenGame::OnClickBtnDailySpin()
{
    Open<Components::DailyEvents::DailySpin::UI::UIScreenDailySpin>();
}

void UIScreenGame::OnClickBtnDailyLoginRewards()
{
    const auto* login = Components::DailyEvents::DailyLoginReward::DailyLoginRewardManager::Instance();
    // A login reward takes precedence; the activity popup opens when there is none, and also when
    // the login manager is absent.
    if (login != nullptr && login->GetDailyLoginReward() != nullptr)
        Open<Components::DailyEvents::DailyLoginReward::UI::UIPopupDailyLoginReward>();
    else
        Open<Components::DailyEvents::DailyActivityReward::UI::UIPopupDailyActivityReward>();
}

} // namespace QF::Game::UI::Screens::Game
