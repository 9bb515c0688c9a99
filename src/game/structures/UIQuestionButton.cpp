/*
 * Turns one answer row into a button and carries its press back to the popup. Initialize has to
 * run before a press can choose anything: it stores the row, the popup and the callback, and fills
 * the labels. A press is reported to analytics, then one shared step runs, at once or as the ad's
 * reward action; it writes the answer into the popup and calls back.
 */
#include "game/structures/UIQuestionButton.h"

#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/structures/UIQuestionPopup.h"

#include <DB_QuestionButtons.h>
#include <DB_Rewards.h>
#include <db/TypedRows.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::Game::Components::Structures
{
namespace
{

void ShowLabel(Engine::UI::Text& _label, const std::string& _text)
{
    _label.gameObject().SetActive(true);
    _label.SetText(_text);
}

} // namespace

// The sign follows the row's factor, not the amount: a factor of -0.5 at an income of 1500 gives
// -750, whose own minus sign leads the text.
std::string CashRewardText(const Db::BigInteger& _amount, float _rewardValue)
{
    const std::string amount = Core::Utilities::BigIntegerExtensions::GetPrettyValue(_amount);
    return _rewardValue >= 0.0f ? "+$" + amount : amount + "$";
}

// Rounds for display only: 0.04 reads "+0.0", while GiveReward passes on the full value.
std::string RateRewardText(float _rewardValue)
{
    return _rewardValue >= 0.0f ? fmt::format("+{0:.1f}", _rewardValue)
                                : fmt::format("{0:.1f}", _rewardValue);
}

void UIQuestionButton::OnEnabled()
{
    UIButton::OnEnabled();
    m_Connections += OnClickedEvent.Connect([this] { OnClickButton(); });
}

void UIQuestionButton::Initialize(std::shared_ptr<DB_QuestionButtons> _answer,
                                  std::function<void()> _callback, UIQuestionPopup& _popup)
{
    _questionAnswerData = std::move(_answer);
    _questionPopup = &_popup;
    _OnClickAction = std::move(_callback);
    if (_questionAnswerData == nullptr)
        return;
    if (Engine::UI::Text* text = m_QuestionText.Get())
        text->SetText(_questionAnswerData->ButtonText());
    for (const auto& reward : _questionAnswerData->FillRewards())
    {
        const float value = reward->RewardValue();
        if (reward->RewardID() == UIQuestionPopup::kCashReward)
        {
            // GetQuestionEarning also overwrites the popup's rewardValue, so building the buttons
            // leaves the last computed amount there, not a chosen one.
            if (Engine::UI::Text* label = m_CashRewardText.Get())
                ShowLabel(*label, CashRewardText(_popup.GetQuestionEarning(value), value));
        }
        else if (reward->RewardID() == UIQuestionPopup::kRateReward)
        {
            if (Engine::UI::Text* label = m_RateRewardText.Get())
                ShowLabel(*label, RateRewardText(value));
        }
    }
}

void UIQuestionButton::OnClickButton()
{
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->ClickQuestion(kAnalyticsSource);
    if (_questionAnswerData == nullptr)
        return;
    // An ad pays after the press: by then the popup may have let go of this button, or may no longer ask.
    const auto choose = [popup = _questionPopup, answer = _questionAnswerData, callback = _OnClickAction]
    {
        UIQuestionPopup* live = popup.Get();
        if (live == nullptr || !live->IsAsking())
            return;
        // Has to precede the callback, because AnsweredQuestion reads this field for the reply and
        // the rewards. The callback then clears the buttons, so IsAsking turns false and a second
        // choice is dropped.
        live->_selectedAnswerData = answer;
        if (callback)
            callback();
    };
    if (!_questionAnswerData->AdsActive())
    {
        choose();
        return;
    }
    // Without an ad manager, pressing an ads answer chooses nothing and the buttons stay up.
    if (auto* ads = Core::Managers::AdManager::Instance())
        ads->ShowRewardedAd(kPlacement, choose);
}

} // namespace QF::Game::Components::Structures
