/*
 * Shows one upgrade card and lets the player use it, for cash or by watching an ad. Initialize
 * copies the row into the labels and icons and finds the cash wallet; once that is done, the loop
 * started by OnEnabled keeps the button's state in step with the balance. A click goes to
 * UseUpgrade, directly or from the ad's callback, and StageUpgradeManager decides whether the card
 * is really used.
 */
#include "game/stages/UIFrameStageUpgradeItem.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/floors/PlayerState.h"
#include "game/stages/StageUpgradeManager.h"

#include <DB_Currency.h>
#include <DB_StageUpgrade.h>
#include <DB_StageUpgradeType.h>
#include <engine/Application.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <utility>

namespace QF::Game::Components::Stages::Upgrade::UI
{
namespace
{

// An unset or destroyed label is skipped, so a card view may lack some of its parts.
void SetText(const Engine::Handle<Engine::UI::Text>& _label, std::string _text)
{
    if (Engine::UI::Text* label = _label.Get())
        label->SetText(std::move(_text));
}

void SetSprite(const Engine::Handle<Engine::UI::Image>& _image, std::string _key)
{
    if (Engine::UI::Image* image = _image.Get())
        image->SetSprite(std::move(_key));
}

// The subtitle's one placeholder: the count of targets, or the value when there is none.
std::string Subtitle(const DB_StageUpgrade& _card)
{
    const std::string format = _card.SubTitle();
    if (format.empty())
        return format;
    const auto targets = _card.FillObjects();
    try
    {
        // "Adds {0} workers" with two targets reads "Adds 2 workers"; with no targets, "Profit
        // x{0}" and a value of 1.5 reads "Profit x1.5".
        if (!targets.empty())
            return fmt::format(fmt::runtime(format), targets.size());
        return fmt::format(fmt::runtime(format), _card.Value());
    }
    catch (const fmt::format_error&)
    {
        return format; // a malformed design text is shown as it stands
    }
}

} // namespace

void UIFrameStageUpgradeItem::Initialize(StageUpgradeItemModel _model, bool _isRewarded)
{
    model = std::move(_model);
    isRewarded = _isRewarded;
    const DB_StageUpgrade* card = model.Data.get();
    // Without a card the labels keep what they showed; CanPay and the manager both refuse a null
    // card.
    if (card != nullptr)
    {
        SetText(titleText, card->Title());
        SetText(subTitleText, Subtitle(*card));
        // A rewarded card has no price to show, so the text and icon it was built with stay.
        if (!isRewarded)
        {
            SetText(costText, Core::Utilities::BigIntegerExtensions::GetPrettyValue(card->Cost()));
            SetSprite(costCurrencyImage, DB_Currency::E_Cash()->DefaultIcon().Path);
        }
        SetSprite(upgradeImage, card->DefaultIcon().Path);
        const auto type = card->Type();
        const std::string typeIcon = type != nullptr ? type->DefaultIcon().Path : std::string();
        // Set in both directions, because the same view may show a type with an icon after one
        // without.
        if (Engine::GameObject* container = upgradeTypeImageContainer.Get())
            container->SetActive(!typeIcon.empty());
        if (!typeIcon.empty())
            SetSprite(upgradeTypeImage, typeIcon);
    }
    balance = CashBalance();
    // Set last: the refresh loop leaves the button alone until the model and the balance are in
    // place.
    isInitialized = true;
}

void UIFrameStageUpgradeItem::Show(StageUpgradeItemModel _model, bool _isRewarded, const Action& _actionStart,
                                   const Action& _actionComplete, bool _withFeedbacks)
{
    // Filled before the frame is shown, so the previous card's contents do not appear first.
    Initialize(std::move(_model), _isRewarded);
    UIFrame::Show(_actionStart, _actionComplete, _withFeedbacks);
}

void UIFrameStageUpgradeItem::OnEnabled()
{
    UIFrame::OnEnabled();
    if (auto* button = useBtn.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickUseBtn(); });
    // Tied to the disable token, so the loop ends when the card is disabled and enabling it again
    // does not leave two running.
    StartRoutine(DOUpdate(GetDisableCancellationToken()));
}

Engine::Task<void> UIFrameStageUpgradeItem::DOUpdate(Engine::CancellationToken _token)
{
    while (!_token.IsCancellationRequested() && Engine::Application::isPlaying())
    {
        // A rewarded card does not depend on cash, so its button is never greyed out here.
        if (VisibilityState() == eVisibility::Shown && isInitialized && !isRewarded)
            if (auto* button = useBtn.Get())
                button->SetInteractable(CanPay());
        // Waits on each pass, also while hidden, so the loop never spins. The button can lag the
        // balance by up to one interval.
        co_await Engine::Scheduler::Delay(kRefreshMs, _token);
    }
}

bool UIFrameStageUpgradeItem::CanPay() const
{
    const auto* cash = balance.Get();
    return cash != nullptr && model.Data != nullptr && cash->Amount() >= model.Data->Cost();
}

void UIFrameStageUpgradeItem::OnClickUseBtn()
{
    if (isRewarded)
    {
        // The ad ends long after this call, and the card may be destroyed by then. The handle then
        // gives null, where a captured this would dangle.
        if (auto* ads = Core::Managers::AdManager::Instance())
            ads->ShowRewardedAd(kRewardedPlacement,
                                [self = Engine::Handle<UIFrameStageUpgradeItem>(this)]
                                {
                                    if (auto* live = self.Get())
                                        live->UseUpgrade(true);
                                });
        return;
    }
    // Tested again because the button may still look usable from the last refresh after the cash
    // was spent elsewhere.
    if (CanPay())
        UseUpgrade(false);
}

void UIFrameStageUpgradeItem::UseUpgrade(bool _isRewarded)
{
    auto* manager = StageUpgradeManager::Instance();
    // A refusal by the manager stops here, so feedback and OnUpgradeUsed follow only a card that
    // was really used.
    if (manager == nullptr || !manager->UseUpgrade(model.Data, _isRewarded))
        return;
    if (auto* player = fbUpgrade.Get())
        player->PlayFeedbacks();
    OnUpgradeUsed();
}

} // namespace QF::Game::Components::Stages::Upgrade::UI
