/*
 * Runs a floor's level window: the buy button, milestone stars and rewards, production figures,
 * progress bar and alert badge. Initialize finds the floor and the cash balance and builds the
 * stars. While shown, the window listens for purchases and upgrades, and either one leads to
 * UpdateUI. A routine also polls the button and the badge while the component is enabled, so they
 * follow the cash balance. The next level row is cached in nextIncrementalValue, where null means
 * that there is no further level to buy.
 */
#include "game/floors/UICentralAirportIncrementalWindow.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/GameManager.h"
#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "core/utilities/FloatExtensions.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorWindowBubble.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/UICentralAirportIncrementalWindowNotify.h"
#include "game/stages/StageUpgradeManager.h"

#include <DB_Currency.h>
#include <DB_Incremental.h>
#include <DB_MileStoneRewards.h>
#include <DB_Stage.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/FeedbackStep.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/world/ParticleSystem.h>

namespace QF::Game::Components::Stations::Production::UI
{
namespace
{

using Core::Managers::GameManager;
using Core::Utilities::BigIntegerExtensions;

void SetText(const Engine::Handle<Engine::UI::Text>& _label, std::string _text)
{
    if (Engine::UI::Text* label = _label.Get())
        label->SetText(std::move(_text));
}

bool InGame()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->GameState == GameManager::eGameState::Game;
}

} // namespace

void UICentralAirportIncrementalWindow::OnCloned(const Engine::CloneMap& _map)
{
    UIFrame::OnCloned(_map);
    // Both lists hold handles into the window's own hierarchy, so a clone must be pointed at its
    // own reward items and stars.
    for (auto& item : mileStoneRewards)
        Engine::RemapHandle(item, _map);
    for (auto& star : milestones)
        Engine::RemapHandle(star, _map);
}

void UICentralAirportIncrementalWindow::Initialize()
{
    centralStation = GetComponentInParent<CentralAirport>(true);
    balance = CashBalance();
    // With no floor among the parents the setup stops here; no stars are made and IsFloorOpen
    // stays false, so UpdateUI does nothing.
    CentralAirport* floor = centralStation.Get();
    if (floor == nullptr)
        return;
    if (Engine::UI::Image* icon = incrementalCostIconImage.Get())
        if (const auto cash = DB_Currency::E_Cash())
            icon->SetSprite(cash->DefaultIcon().Path);
    if (ProductionStationIncremental* levels = floor->IncrementalController())
    {
        currentIncrementalValue = levels->GetCurrentIncrementalValue();
        nextIncrementalValue = levels->GetNextIncrementalValue();
    }
    CreateMileStones();
    if (const auto stage = floor->Stage())
        SetText(m_StageNameText, stage->name());
}

// Makes one star for each milestone row. If rows 4 and 9 are milestones, the copies are
// "Milestone1" with indexes 0 and 4, and "Milestone2" with indexes 1 and 9: first the place among
// the stars, then the level row.
void UICentralAirportIncrementalWindow::CreateMileStones()
{
    const CentralAirport* floor = centralStation.Get();
    const auto rows = floor != nullptr ? floor->Incremental() : Db::OptionalTypedRowList<DB_Incremental>{};
    const UICentralAirportIncrementalMilestone* original = mileStoneTemplate.Get();
    Engine::GameObject* parent = mileStoneContainer.Get();
    if (!rows || original == nullptr || parent == nullptr)
        return;
    milestones.clear();
    for (std::size_t i = 0; i < rows->size(); ++i)
    {
        if (!(*rows)[i]->IsMileStone())
            continue;
        Engine::GameObject* copy = Engine::GameObject::Instantiate(original->gameObject(), parent);
        const auto made = static_cast<std::int32_t>(milestones.size());
        copy->name = "Milestone" + std::to_string(made + 1);
        // Turned on explicitly, so the template itself can stay inactive in the scene.
        copy->SetActive(true);
        auto* star = copy->GetComponent<UICentralAirportIncrementalMilestone>();
        star->Setup(made, static_cast<std::int32_t>(i), activeMileStoneColors, inactiveMileStoneColor);
        milestones.emplace_back(star);
    }
}

void UICentralAirportIncrementalWindow::OnEnabled()
{
    UIFrame::OnEnabled();
    // The loop is bound to the disable token, so that disabling the window ends it and the next
    // enable starts a fresh one.
    StartRoutine(DOUpdateUI(GetDisableCancellationToken()));
}

Engine::Task<void> UICentralAirportIncrementalWindow::DOUpdateUI(Engine::CancellationToken _token)
{
    // This keeps running while the window is hidden, which the badge depends on: it appears only
    // in that state. The costlier parts, such as stars and rewards, are left to UpdateUI.
    while (Engine::Application::isPlaying() && !_token.IsCancellationRequested())
    {
        if (IsFloorOpen())
        {
            UpdateBtn();
            UpdateAlert();
        }
        co_await Engine::Scheduler::Delay(kRefreshMilliseconds, _token);
    }
}

bool UICentralAirportIncrementalWindow::IsFloorOpen() const
{
    const CentralAirport* floor = centralStation.Get();
    return floor != nullptr && !floor->IsLocked();
}

void UICentralAirportIncrementalWindow::Show(bool _withFeedbacks)
{
    UIFrame::Show(_withFeedbacks);
    CentralAirport* floor = centralStation.Get();
    ProductionStationIncremental* levels = floor != nullptr ? floor->IncrementalController() : nullptr;
    if (levels != nullptr && balance)
    {
        // Clearing first keeps a second Show without a Hide from connecting the handlers twice,
        // which would play each purchase effect twice.
        m_ShownConnections.Clear();
        m_ShownConnections += levels->ActionIncrementValue.Connect(
            [this](std::int32_t _index, const std::shared_ptr<DB_Incremental>& _value)
            { OnIncrementValue(_index, _value); });
        if (auto* upgrades = Stages::Upgrade::StageUpgradeManager::Instance())
            m_ShownConnections += upgrades->ActionUpgradeUsed.Connect(
                [this](const std::shared_ptr<DB_StageUpgrade>& _upgrade) { OnUpgradeUsed(_upgrade); });
    }
    // Levels bought while the window was hidden did not reach OnIncrementValue, so both cached
    // rows are read again before painting.
    if (levels != nullptr)
    {
        currentIncrementalValue = levels->GetCurrentIncrementalValue();
        nextIncrementalValue = levels->GetNextIncrementalValue();
    }
    UpdateUI();
    SetBubbleArrowPos();
}

void UICentralAirportIncrementalWindow::Hide(const Action& _actionStart, const Action& _actionComplete,
                                             bool _withFeedbacks)
{
    UIFrame::Hide(_actionStart, _actionComplete, _withFeedbacks);
    if (centralStation && balance)
        m_ShownConnections.Clear();
}

// Both flags are set together: the first decides whether the group catches taps, the second
// whether its controls respond.
void UICentralAirportIncrementalWindow::SetContainerTakesInput(bool _takes)
{
    Engine::GameObject* container = Container.Get();
    if (auto* group = container != nullptr ? container->GetComponent<Engine::UI::CanvasGroup>() : nullptr)
    {
        group->SetBlocksRaycasts(_takes);
        group->SetInteractable(_takes);
    }
}

void UICentralAirportIncrementalWindow::DisableContainer()
{
    // Shrunk away but still on: it must not take the taps meant for the hotel.
    SetContainerTakesInput(false);
    if (Engine::FeedbackPlayer* hide = FbHide.Get())
        hide->PlayFeedbacks();
}

void UICentralAirportIncrementalWindow::EnableContainer()
{
    UIFrame::EnableContainer();
    SetContainerTakesInput(true);
    // The hide feedback is stopped before scale and alpha are restored, or it could go on
    // shrinking the container after the reset.
    if (Engine::FeedbackPlayer* hide = FbHide.Get())
        hide->StopFeedbacks();
    Engine::GameObject* container = Container.Get();
    const Engine::FeedbackPlayer* toggle = FbToggle.Get();
    // While FbToggle plays, scale and alpha are left to it; forcing the end values now would cut
    // its animation short.
    if (container == nullptr || (toggle != nullptr && toggle->IsPlaying()))
        return;
    container->transform().localScale = Engine::Vector3::one();
    if (auto* group = container->GetComponent<Engine::UI::CanvasGroup>())
        group->SetAlpha(1.0f);
}

// Only asks for the next level. The window repaints from OnIncrementValue when the controller
// raises ActionIncrementValue.
void UICentralAirportIncrementalWindow::OnClickUpgradeBtn()
{
    if (CentralAirport* floor = centralStation.Get())
        if (ProductionStationIncremental* levels = floor->IncrementalController())
            levels->Increment();
}

// Plays the effects of a purchase and then moves the cached rows forward. Both caches must be set
// before UpdateUI, because the button, progress bar and badge read nextIncrementalValue.
void UICentralAirportIncrementalWindow::OnIncrementValue(std::int32_t _index,
                                                         const std::shared_ptr<DB_Incremental>& _value)
{
    if (_value != nullptr && _value->IsMileStone())
    {
        if (auto* notice = profitWindow.Get())
            notice->Show(true);
        // Stars are matched by level row, not by their place in the list, since _index counts the
        // rows that are not milestones too.
        for (const auto& star : milestones)
            if (star && star->IncrementalIndex() == _index)
                star->Complete();
        // Nested in the milestone case, so an unlock on an ordinary row shows no notice.
        if (_value->UnlockAirport() != nullptr)
            if (auto* notice = newSlotWindow.Get())
                notice->Show(true);
    }
    if (Engine::ParticleSystem* money = m_MoneyParticle.Get())
        money->Play();
    Play(fbPurchase);
    currentIncrementalValue = _value;
    CentralAirport* floor = centralStation.Get();
    const ProductionStationIncremental* levels = floor != nullptr ? floor->IncrementalController() : nullptr;
    nextIncrementalValue = levels != nullptr ? levels->GetNextIncrementalValue() : nullptr;
    UpdateUI();
}

void UICentralAirportIncrementalWindow::OnUpgradeUsed(const std::shared_ptr<DB_StageUpgrade>& /*_upgrade*/)
{
    UpdateUI();
}

// Repaints everything from the cached rows and the floor. On a locked or missing floor the widgets
// keep their last look.
void UICentralAirportIncrementalWindow::UpdateUI()
{
    if (!IsFloorOpen())
        return;
    UpdateBtn();
    UpdateMilestones();
    UpdateProductionInfo();
    UpdateProgress();
    UpdateAlert();
}

void UICentralAirportIncrementalWindow::UpdateBtn()
{
    auto* button = upgradeBtn.Get();
    // The final level is handled before the game state check, so the maximum text appears in any
    // state.
    if (nextIncrementalValue == nullptr)
    {
        SetText(upgradeCostText, kMaxText);
        if (button != nullptr)
            button->SetInteractable(false);
        return;
    }
    // Outside the Game state the button and the cost stay as they were.
    if (!InGame())
        return;
    if (button != nullptr)
    {
        const auto* cash = balance.Get();
        // A missing balance counts as unable to pay, so the button is disabled.
        button->SetInteractable(cash != nullptr && cash->CanSpend(nextIncrementalValue->Cost()));
    }
    SetText(upgradeCostText, BigIntegerExtensions::GetPrettyValue(nextIncrementalValue->Cost()));
}

void UICentralAirportIncrementalWindow::UpdateMilestones()
{
    CentralAirport* floor = centralStation.Get();
    ProductionStationIncremental* levels = floor != nullptr ? floor->IncrementalController() : nullptr;
    if (levels == nullptr)
        return;
    const std::int32_t level = floor->CurrentIncrementalLevel();
    const std::int32_t next = levels->GetNextMileStoneLevel();
    const auto rows = floor->Incremental();
    // When no next milestone row lies inside the list, the stars and rewards keep what they last
    // showed.
    if (!rows || next < 0 || next >= static_cast<std::int32_t>(rows->size()))
        return;
    const auto& nextRow = (*rows)[static_cast<std::size_t>(next)];

    // Group numbers start at 1, so 0 matches no star: if none stands for the next milestone, the
    // whole row is hidden.
    std::int32_t currentGroup = 0;
    for (const auto& star : milestones)
        if (star && star->IncrementalIndex() == next)
            currentGroup = star->MileStoneGroupNumber();
    for (const auto& handle : milestones)
    {
        UICentralAirportIncrementalMilestone* star = handle.Get();
        if (star == nullptr)
            continue;
        // Both sides are 0-based row indexes. At level 6 a star for row 4 is lit and one for row 9
        // is not; at level -1 none is lit.
        if (level < star->IncrementalIndex())
            star->SetInactive();
        else
            star->SetActive();
        star->Toggle(star->MileStoneGroupNumber() == currentGroup);
    }

    // Every slot is switched off first, so a milestone with two rewards does not keep a third from
    // the one before.
    for (const auto& item : mileStoneRewards)
        if (item)
            item->gameObject().SetActive(false);
    const auto rewards = nextRow->MileStoneRewards();
    if (!rewards)
        return;
    // Bounded by both lists: spare slots stay off, and rewards beyond the last slot are not shown.
    for (std::size_t i = 0; i < rewards->size() && i < mileStoneRewards.size(); ++i)
        if (UICentralAirportIncrementalMileStoneReward* item = mileStoneRewards[i].Get())
        {
            item->gameObject().SetActive(true);
            item->Setup((*rewards)[i]->Reward(), (*rewards)[i]->Amount());
        }
}

// Each figure is checked twice, first by value to skip the formatting, then by text to skip the
// label. Speeds of 1.501 and 1.502 differ as values but give the same two decimals, so the label
// is not set again.
void UICentralAirportIncrementalWindow::UpdateProductionInfo()
{
    const CentralAirport* floor = centralStation.Get();
    if (floor == nullptr || floor->IsLocked())
        return;
    const double workSpeed = floor->WorkerWorkSpeed();
    if (workSpeed != lastWorkSpeed)
    {
        lastWorkSpeed = workSpeed;
        sb.clear();
        sb += Core::Utilities::FloatExtensions::ToTwoDecimals(workSpeed);
        sb += kSecondsSuffix;
        if (sb != lastCooldownText)
        {
            lastCooldownText = sb;
            SetText(cooldownDuration, sb);
        }
    }
    // The comparison uses the converted integer, so a price change too small to alter it does not
    // repaint the label.
    const Db::BigInteger price = floor->PricePerMil().ToBigInteger();
    if (price != lastTotalPrice)
    {
        lastTotalPrice = price;
        std::string text = BigIntegerExtensions::GetPrettyValue(price);
        if (text != lastPriceText)
        {
            lastPriceText = text;
            SetText(productPriceText, std::move(text));
        }
    }
}

// With the previous milestone at row 4, the next at row 9 and the level at 6, the bar runs from 4
// to 10 and stands at 6, while the label shows level 7.
void UICentralAirportIncrementalWindow::UpdateProgress()
{
    CentralAirport* floor = centralStation.Get();
    ProductionStationIncremental* levels = floor != nullptr ? floor->IncrementalController() : nullptr;
    if (levels == nullptr)
        return;
    const std::int32_t level = floor->CurrentIncrementalLevel();
    auto* bar = progressBar.Get();
    const std::int32_t previous = levels->GetPrevMileStoneLevel();
    // A previous level of -1 means no milestone lies behind, so the bar starts at 0.
    if (bar != nullptr)
        bar->SetMinValue(static_cast<float>(previous == -1 ? 0 : previous));
    SetText(incrementalLevelText, kLevelPrefix + std::to_string(level + 1));
    // With nothing left to buy there is no range to show, so the bar and the rewards are hidden;
    // the level label above is already up to date.
    if (nextIncrementalValue == nullptr)
    {
        if (bar != nullptr)
            bar->gameObject().SetActive(false);
        if (Engine::GameObject* rewards = mileStoneRewardObject.Get())
            rewards->SetActive(false);
        return;
    }
    if (bar == nullptr)
        return;
    bar->SetMaxValue(static_cast<float>(levels->GetNextMileStoneLevel() + 1));
    // Last, inside the new range: a value set before the maximum would be clamped to the old one.
    bar->SetValue(static_cast<float>(level == -1 ? 0 : level));
}

// Shows the badge while the window is hidden and the next level can be paid for, and hides it
// otherwise, including once the window is open.
void UICentralAirportIncrementalWindow::UpdateAlert()
{
    auto* badge = alert.Get();
    if (badge == nullptr)
        return;
    const bool affordable =
        nextIncrementalValue != nullptr && balance && balance->CanSpend(nextIncrementalValue->Cost());
    if (VisibilityState() == eVisibility::Hidden && nextIncrementalValue != nullptr && affordable)
    {
        // The polling routine comes here on every pass, so visibility is checked first to avoid
        // starting the show again on a badge already up. The hide below is guarded in the same
        // way.
        if (!badge->IsVisible())
            badge->Show(true);
        return;
    }
    if (badge->IsVisible())
        badge->Hide(false);
}

void UICentralAirportIncrementalWindow::SetBubbleArrowPos()
{
    // Without a RectTransform on the window, the arrow stays where it is.
    if (auto* rect = GetComponent<Engine::UI::RectTransform>())
        PlaceBubble(*rect, bubbleArrow.Get());
}

} // namespace QF::Game::Components::Stations::Production::UI
