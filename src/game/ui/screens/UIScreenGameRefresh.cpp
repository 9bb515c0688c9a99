// The refresh steps of the game screen: each brings one button or badge into line with the rows.
#include "game/ui/screens/UIScreenGame.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/LevelManager.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/IntExtensions.h"
#include "game/boost/BoostManager.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/dailyevents/DailyActivityRewardManager.h"
#include "game/dailyevents/DailyEventManager.h"
#include "game/dailyevents/DailyLoginRewardManager.h"
#include "game/managers/MainCharacterInventoryManager.h"
#include "game/stages/UIFrameStageUpgradeScreenItem.h"
#include "game/stages/UIPopupStageUpgrade.h"

#include <DB_ActiveBoost.h>
#include <DB_Boost.h>
#include <DB_BoostType.h>
#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_DailySpin.h>
#include <DB_MainCharacterLootBoxInventory.h>
#include <DB_PlayerProgress.h>
#include <DB_Shop.h>
#include <DB_ShopItem.h>
#include <DB_ShopNoAds.h>
#include <DB_Stage.h>
#include <DB_StageUpgrade.h>
#include <DB_VaultItem.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::Game::UI::Screens::Game
{
namespace
{

using ::QF::UI::Core::Components::Element::UIElement;
using eVisibility = UIElement::eVisibility;

// activeInHierarchy is also false when a parent object is off. A step that hides its button can
// therefore show it again only while that object stays active.
bool IsActiveButton(const Engine::Handle<UIScreenGame::UIButton>& _button)
{
    const UIScreenGame::UIButton* button = _button.Get();
    return button != nullptr && button->gameObject().activeInHierarchy();
}

bool IsShown(const UIElement* _element)
{
    return _element != nullptr && _element->VisibilityState() == eVisibility::Shown;
}

// Not the opposite of IsShown: for a null element both are false, which lets the steps pass the
// result of an empty handle without a check.
bool IsHidden(const UIElement* _element)
{
    return _element != nullptr && _element->VisibilityState() == eVisibility::Hidden;
}

// Shown (animated or not) when the condition starts to hold, hidden at once when it stops; an element is
// only shown when hidden and only hidden when shown.
void BringInLine(UIElement* _element, bool _shown, bool _animatedShow = true)
{
    // An element already in the wanted state gets no call, so the repeated passes do not replay
    // its animation.
    if (_shown && IsHidden(_element))
        _element->Show(_animatedShow);
    else if (!_shown && IsShown(_element))
        _element->Hide(false);
}

void SetText(const Engine::Handle<Engine::UI::Text>& _label, std::string _text)
{
    if (Engine::UI::Text* label = _label.Get())
        label->SetText(std::move(_text));
}

// A missing wallet or balance counts as 0. Anything with a cost above 0 is then unaffordable,
// while a cost of 0 still passes the callers' "<=" tests.
Db::BigInteger BalanceOf(const std::shared_ptr<DB_Currency>& _currency)
{
    const auto* wallet = Core::Managers::WalletManager::Instance();
    const auto* balance = wallet != nullptr ? wallet->GetCurrencyBalance(_currency) : nullptr;
    return balance != nullptr ? balance->Amount() : Db::BigInteger(0);
}

// Rows are compared, not pointers. An item without a price currency is priced in nothing, so a
// negated test such as the one in UpdateBtnShop holds for it.
bool IsPricedIn(const DB_ShopItem& _item, const std::shared_ptr<DB_Currency>& _currency)
{
    const auto price = _item.PriceCurrency();
    return price && _currency && Db::SameRow(price.get(), _currency.get());
}

// OnClickFreeBox buys the first item of this same category. The two must keep choosing alike, or
// the button would show the count of one box and buy another.
std::shared_ptr<DB_ShopItem> FreeBox()
{
    const auto category = DB_Shop::E_LootBoxes();
    const auto items = category ? category->ShopItem() : std::nullopt;
    return items && !items->empty() ? items->front() : nullptr;
}

} // namespace

// A step that is skipped leaves its badge and texts as the last pass set them. Each test is made
// right before its step, so it sees what the earlier steps changed.
void UIScreenGame::RefreshButtons()
{
    if (IsActiveButton(btnFreeBox))
        UpdateBtnFreeBox();
    if (IsActiveButton(btnNoAds))
        UpdateBtnNoAds();
    if (IsActiveButton(btnActiveBoosts))
        UpdateBtnActiveBoosts();
    if (IsActiveButton(btnChallenges))
        UpdateBtnChallenges();
    if (IsActiveButton(btnUpgrades))
        UpdateBtnUpgrades();
    if (IsActiveButton(btnVault))
        UpdateBtnVault();
    if (IsActiveButton(btnShop))
        UpdateBtnShop();
    if (IsActiveButton(btnLootBox))
        UpdateBtnLootBox();
    if (IsActiveButton(btnInventory))
        UpdateBtnInventory();
    if (IsActiveButton(btnDailySpin))
        UpdateBtnDailySpin();
    if (IsActiveButton(btnDailyLoginRewards))
        UpdateBtnDailyLoginRewards();
    // The next-stage badge sits on the upgrades button, whose popup unlocks the next stage.
    if (IsActiveButton(btnUpgrades))
        UpdateBtnUnlockStage();
}

void UIScreenGame::UpdateBtnFreeBox()
{
    const auto box = FreeBox();
    if (!box)
        return;
    const int taken = box->PurchasedAmount();
    const int limit = box->PurchaseLimit();
    SetText(txtFreeBoxPurchaseText, fmt::format("{0}/{1}", taken, limit));
    UIButton* button = btnFreeBox.Get();
    UIAlert* badge = alertFreeBox.Get();
    // The badge is switched only in the pass that switches the button: after it when showing,
    // before it when hiding. With a limit of 2, one box taken shows a hidden button and two taken
    // hide a shown one.
    if (taken < limit && IsHidden(button))
    {
        button->Show(true);
        if (IsHidden(badge))
            badge->Show(true);
    }
    else if (taken >= limit && IsShown(button))
    {
        if (IsShown(badge))
            badge->Hide(false);
        button->Hide(false);
    }
}

void UIScreenGame::UpdateBtnNoAds()
{
    BringInLine(btnNoAds.Get(), !DB_ShopNoAds::E_Default()->IsActive(), false);
}

void UIScreenGame::UpdateBtnActiveBoosts()
{
    const auto cashProfit = DB_BoostType::E_CashProfit();
    // One matching row is enough. Time-based boosts of the cash-profit type are left out, so while
    // only such a boost runs the button stays hidden.
    const bool timedBoost = DB_ActiveBoost::FindEntity(
                                [&](const DB_ActiveBoost& _active)
                                {
                                    const auto boost = _active.Boost();
                                    return boost && boost->BoostEffectType() == eBoostEffectType::TimeBased &&
                                           !Db::SameRow(boost->BoostType().get(), cashProfit.get());
                                }) != nullptr;
    BringInLine(btnActiveBoosts.Get(), timedBoost);
}

void UIScreenGame::UpdateBtnChallenges()
{
    UIButton* button = btnChallenges.Get();
    const auto* challenges = Components::Challenges::DailyChallengeManager::Instance();
    const auto* events = Components::DailyEvents::DailyEventManager::Instance();
    if (challenges == nullptr || !challenges->IsAvailableChallengesExists() || events == nullptr)
    {
        BringInLine(button, false);
        return;
    }
    const Db::TimeSpan remaining = events->GetRemainingTime();
    // A default span is zero, so exactly zero time left still shows the button and only a negative
    // remainder hides it.
    if (remaining < Db::TimeSpan())
    {
        BringInLine(button, false);
        return;
    }
    BringInLine(button, true, false);
    SetText(txtChallengeRemainingTime,
            Components::Challenges::UI::UIPopupDailyChallenges::RemainingTimeText(remaining));
    // Reached only when the button is to be shown; the early returns above leave this badge as it
    // was.
    BringInLine(alertChallenges.Get(), challenges->AnyCompletedChallenge());
}

void UIScreenGame::UpdateBtnUpgrades()
{
    // Cleared before anything can be skipped, so without a chapter or stages the list is empty
    // rather than left over from the last pass.
    upgrades.clear();
    const auto progress = DB_PlayerProgress::E_Default();
    const auto chapter = Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow());
    const auto stages = chapter ? chapter->Stage() : std::nullopt;
    if (stages)
    {
        // Read once and compared with each card on its own, not with a running total. With 100
        // cash, cards costing 60 and 70 both enter the list although only one of them can be
        // bought.
        const Db::BigInteger cash = BalanceOf(DB_Currency::E_Cash());
        for (const auto& stage : *stages)
        {
            // Locked stages add no cards, whatever the balance.
            const auto cards = stage && !stage->IsLocked() ? stage->StageUpgrade() : std::nullopt;
            if (!cards)
                continue;
            for (const auto& card : *cards)
                if (card && !card->IsUsed() && card->Cost() <= cash)
                    upgrades.push_back(card);
        }
    }

    using Components::Stages::Upgrade::UI::UIPopupStageUpgrade;
    auto* card = frameStageUpgradeScreenItem.Get();
    const auto* popup = UIPopupStageUpgrade::Instance();
    // While the popup is shown the screen's card gives way to it.
    if (popup == nullptr || !popup->IsVisible())
    {
        if (!upgrades.empty())
        {
            BringInLine(alertUpgrades.Get(), true);
            // The card is filled only while hidden, so one already on screen keeps the upgrade it
            // was given even if the front of the list changes. At level 2 only the badge shows, at
            // level 3 the card as well.
            if (progress->CurrentPlayerLevel() > kFeatureLevel && IsHidden(card))
            {
                card->Initialize({upgrades.front()}, false);
                card->Show(true);
            }
            // Returning here keeps the card from being hidden by the last line of the method.
            return;
        }
        BringInLine(alertUpgrades.Get(), false);
    }
    // Reached when the popup is visible or nothing is affordable. In the first case the badge is
    // left as it was.
    BringInLine(card, false);
}

void UIScreenGame::UpdateBtnVault()
{
    const Db::BigInteger gems = BalanceOf(DB_Currency::E_Gem());
    // A single locked item within reach lights the badge, and an exact match counts: 50 gems are
    // enough for a cost of 50.
    const bool affordable = DB_VaultItem::FindEntity(
                                [&](const DB_VaultItem& _item) {
                                    return !_item.IsUnlocked() && _item.UnlockCost().ToBigInteger() <= gems;
                                }) != nullptr;
    BringInLine(alertVault.Get(), affordable);
}

void UIScreenGame::UpdateBtnShop()
{
    const auto realMoney = DB_Currency::E_RealMoney();
    const auto adWatch = DB_Currency::E_AdWatch();
    const bool free = DB_ShopItem::FindEntity(
                          [&](const DB_ShopItem& _item)
                          {
                              // An item priced in ad watches counts whatever its price number, and
                              // one in another currency only at price 0. Real-money items never
                              // count, not even at 0, nor do items whose purchase limit is
                              // reached.
                              return !IsPricedIn(_item, realMoney) && !_item.PurchaseLimitReached() &&
                                     (IsPricedIn(_item, adWatch) || _item.Price() == 0);
                          }) != nullptr;
    BringInLine(alertShop.Get(), free);
}

void UIScreenGame::UpdateBtnLootBox()
{
    const int count = DB_MainCharacterLootBoxInventory::CountEntities();
    UIButton* button = btnLootBox.Get();
    if (count >= 1)
    {
        // Replayed on every pass, shown or not.
        button->Show(true);
        // The lock is switched only while there is at least one box; with none it keeps its last
        // state. With the inventory button shown, it is on at level 2 and off at level 3.
        if (UIButton* lock = btnLootBoxLock.Get())
            lock->gameObject().SetActive(DB_PlayerProgress::E_Default()->CurrentPlayerLevel() <=
                                             kFeatureLevel &&
                                         IsShown(btnInventory.Get()));
    }
    else
        BringInLine(button, false);
    // Written for both branches, so the label also falls back to zero when the last box is gone.
    SetText(txtLootBoxAmount, Core::Utilities::IntExtensions::GetPrettyValue(count));
}

void UIScreenGame::UpdateBtnInventory()
{
    const auto* inventory = Managers::MainCharacterInventoryManager::Instance();
    // Without a manager there is no new item to report, so the badge is hidden.
    BringInLine(alertInventory.Get(), inventory != nullptr && inventory->InventoryHasNewItem());
}

void UIScreenGame::UpdateBtnDailySpin()
{
    const auto spin = DB_DailySpin::E_Default();
    // The sums are compared, not each kind of spin on its own: 1 of 1 free and 2 of 3 rewarded
    // spins give 3 < 4, so the badge shows. It goes once both limits are used up.
    const bool spinLeft = spin && spin->CurrentFreeSpinCount() + spin->CurrentRewardedSpinCount() <
                                      spin->FreeLimit() + spin->RewardedLimit();
    BringInLine(alertDailySpin.Get(), spinLeft);
}

void UIScreenGame::UpdateBtnDailyLoginRewards()
{
    const auto* login = Components::DailyEvents::DailyLoginReward::DailyLoginRewardManager::Instance();
    const auto* activity =
        Components::DailyEvents::DailyActivityReward::DailyActivityRewardManager::Instance();
    // Either source lights the one badge. OnClickBtnDailyLoginRewards tests the same login reward
    // to pick the popup, so a change to that condition belongs in both places.
    const bool collectable = (login != nullptr && login->GetDailyLoginReward() != nullptr) ||
                             (activity != nullptr && activity->GetCollectableDailyReward() != nullptr);
    BringInLine(alertDailyLoginReward.Get(), collectable);
}

void UIScreenGame::UpdateBtnUnlockStage()
{
    const auto* level = Core::Managers::LevelManager::Instance();
    // Independent of the affordable-upgrade badge, so both can show at once. Without a level
    // manager this one is hidden.
    BringInLine(alertNextStage.Get(), level != nullptr && level->IsNextStageCanUnlock());
}

} // namespace QF::Game::UI::Screens::Game
