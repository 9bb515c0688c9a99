/*
 * Shows one challenge row and pays its reward. Initialize stores the row and UpdateItem writes the
 * views from it; nothing is cached, so a refresh after a change of the row is enough to bring the
 * item up to date. Both collect buttons end in the static Collect, the plain one at once and the
 * ad one from the ad's callback, and only a payment that succeeded leads to OnCollected. The row's
 * collected flag is the shared state that keeps the two ways from paying twice.
 */
#include "game/challenges/UIPopupDailyChallengeItem.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "core/utilities/Logger.h"
#include "core/utilities/StringExtensions.h"

#include <DB_Currency.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_GameSettings.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <string>
#include <utility>

namespace QF::Game::Components::Challenges::UI
{
namespace
{

constexpr std::string_view LOG_KEY = "UIPopupDailyChallengeItem";

using ::QF::Core::Utilities::BigIntegerExtensions;

// These helpers skip a handle that yields no object, so an item with some of its views unset still
// updates the rest.
void SetText(const Engine::Handle<Engine::UI::Text>& _label, std::string _text)
{
    if (Engine::UI::Text* label = _label.Get())
        label->SetText(std::move(_text));
}

void SetSprite(const Engine::Handle<Engine::UI::Image>& _image, const std::string& _sprite)
{
    if (Engine::UI::Image* image = _image.Get())
        image->SetSprite(_sprite);
}

// Switches the component's whole object, so its children, such as the mark's caption, appear and
// vanish with it.
void SetShown(Engine::Component* _component, bool _shown)
{
    if (_component != nullptr)
        _component->gameObject().SetActive(_shown);
}

// Used for the label and for the payment alike, so both follow one formula: a RewardAmount of 50
// and a multiplier of 3 give 150.
Db::BigInteger RewardedAmount(const DB_DailyChallenge& _challenge)
{
    return _challenge.RewardAmount() * DB_GameSettings::E_Default()->DailyChallengeRewardMultiplier();
}

// The shared pointer keeps the row object alive even when the row is no longer valid in the
// database, so a null check alone would not do.
bool IsLive(const std::shared_ptr<DB_DailyChallenge>& _challenge)
{
    return _challenge != nullptr && _challenge->IsValid();
}

} // namespace

void UIPopupDailyChallengeItem::OnEnabled()
{
    UIFrame::OnEnabled();
    if (auto* collect = btnCollect.Get())
        m_Connections += collect->OnClickedEvent.Connect([this] { OnClickBtnCollectReward(); });
    if (auto* rewarded = btnCollectRewarded.Get())
        m_Connections += rewarded->OnClickedEvent.Connect([this] { OnClickCollectRewarded(); });
}

void UIPopupDailyChallengeItem::Initialize(std::shared_ptr<DB_DailyChallenge> _challengeData)
{
    challengeData = std::move(_challengeData);
    // A null row is stored all the same; the click handlers then find no live row and do nothing.
    if (challengeData != nullptr)
        UpdateItem();
}

void UIPopupDailyChallengeItem::UpdateItem()
{
    if (!IsLive(challengeData))
        return;
    const DB_DailyChallenge& row = *challengeData;
    const std::int32_t required = row.RequiredAmount();
    const std::int32_t completed = row.CompletedAmount();
    // Without a type the title and the kind's icon keep what they showed before.
    if (const auto type = row.Type())
    {
        SetText(txtTitle,
                Core::Utilities::StringExtensions::FormatWith(type->Description(), std::to_string(required)));
        SetSprite(imgChallengeType, type->DefaultIcon().Path);
    }
    // Amounts are shown as stored, without a cap: 3 steps on 4 of 5 read "7/5".
    SetText(txtProgress, fmt::format("{0}/{1}", completed, required));
    if (auto* bar = sliderProgress.Get())
        // Nothing required is a full bar, never a division by zero.
        bar->SetValue(required > 0 ? static_cast<float>(completed) / static_cast<float>(required) : 1.0f);
    SetText(txtRewardAmount, BigIntegerExtensions::GetPrettyValue(row.RewardAmount()));
    SetText(txtRewardAmountRewarded, BigIntegerExtensions::GetPrettyValue(RewardedAmount(row)));
    if (const auto currency = row.RewardCurrency())
    {
        SetSprite(imgRewardIcon, currency->DefaultIcon().Path);
        SetSprite(imgRewardIconRewarded, currency->DefaultIcon().Path);
    }

    const bool isCompleted = row.IsCompleted();
    const bool isCollected = row.IsRewardCollected();
    for (auto* button : {btnCollect.Get(), btnCollectRewarded.Get()})
        if (button != nullptr)
        {
            // An open challenge keeps its buttons visible but not interactable, so the reward can
            // be seen before it is earned.
            button->SetInteractable(isCompleted);
            SetShown(button, !isCollected);
        }
    SetShown(imgCompleted.Get(), isCollected);
    // This method does not set the former colour back; CreateItems makes fresh copies of the
    // template rather than reusing items.
    if (isCollected)
        if (auto* bar = sliderProgress.Get(); bar != nullptr && bar->fillRect() != nullptr)
            if (auto* fill = bar->fillRect()->GetComponent<Engine::UI::Image>())
                fill->SetColor(sliderCompletedColor);
}

void UIPopupDailyChallengeItem::OnClickBtnCollectReward()
{
    if (!IsLive(challengeData))
        return;
    // The flight of the paid reward starts at this icon; without the icon the sender is null.
    Engine::GameObject* sender = imgRewardIcon ? &imgRewardIcon->gameObject() : nullptr;
    if (Collect(challengeData, challengeData->RewardAmount(), false, sender))
        OnCollected();
}

void UIPopupDailyChallengeItem::OnClickCollectRewarded()
{
    auto* ads = Core::Managers::AdManager::Instance();
    if (ads == nullptr || !IsLive(challengeData))
        return;
    // The reward may come after this item is gone (a chapter load makes the items anew): the challenge
    // itself is paid, the item only refreshed while it lives.
    ads->ShowRewardedAd(
        kPlacement,
        [challenge = challengeData, item = Engine::Handle<UIPopupDailyChallengeItem>(this)]
        {
            // The captured pointer keeps the challenge and the handle tells whether the item still
            // exists, so the callback must not touch `this`.
            UIPopupDailyChallengeItem* live = item.Get();
            Engine::GameObject* sender =
                live != nullptr && live->imgRewardIcon ? &live->imgRewardIcon->gameObject() : nullptr;
            // Checked again because the row may have become invalid while the ad ran. The amount
            // is also worked out now, with the multiplier in force at payment.
            if (!IsLive(challenge) || !Collect(challenge, RewardedAmount(*challenge), true, sender))
                return;
            if (live != nullptr)
                live->OnCollected();
        });
}

// Static because the ad's callback may need it when no item is left; everything it uses comes in
// as arguments or from the managers.
bool UIPopupDailyChallengeItem::Collect(const std::shared_ptr<DB_DailyChallenge>& _challenge,
                                        const Db::BigInteger& _amount, bool _isRewarded,
                                        Engine::GameObject* _sender)
{
    // Paid once, and only when completed: a plain collect pressed while the ad runs leaves the ad nothing.
    if (!_challenge->IsCompleted() || _challenge->IsRewardCollected())
        return false;
    const auto currency = _challenge->RewardCurrency();
    auto* wallet = Core::Managers::WalletManager::Instance();
    auto* balance =
        currency != nullptr && wallet != nullptr ? wallet->GetCurrencyBalance(currency->Name()) : nullptr;
    if (balance == nullptr)
    {
        Core::Utilities::Logger::LogError(
            LOG_KEY,
            fmt::format("No balance of currency \"{0}\": the reward of challenge \"{1}\" is not paid",
                        currency != nullptr ? currency->Name() : std::string("none"), _challenge->Name()));
        // Leaving before the flag is set keeps the challenge uncollected, so a later attempt can
        // still pay it.
        return false;
    }
    // Set before the balance changes, so code that reacts to the new balance already finds the
    // challenge collected and a nested call is turned away above.
    _challenge->SetIsRewardCollected(true);
    balance->AddBalance(_amount, kSource, _sender, kParticleSeconds, false);
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->CollectDailyChallengeReward(_challenge, _isRewarded);
    return true;
}

void UIPopupDailyChallengeItem::OnCollected()
{
    // The refresh must come first: it activates the collected mark, whose object carries the
    // feedback player.
    UpdateItem();
    if (Engine::FeedbackPlayer* feedback = fbCollectReward.Get())
        feedback->PlayFeedbacks();
}

} // namespace QF::Game::Components::Challenges::UI
