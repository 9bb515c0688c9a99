/*
 * Runs one question from asking to paying. The show start takes a question and a guest from the
 * rate manager and builds the answer buttons. A button writes _selectedAnswerData and calls
 * AnsweredQuestion, which swaps the buttons for the reply and fixes the cash amounts; the exit
 * pays those amounts. m_QuestionOut records that the question is still held, so the exit, a failed
 * show or an early hide releases it and a later hide does not do so again.
 */
#include "game/structures/UIQuestionPopup.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "game/managers/RateManager.h"
#include "game/structures/UIQuestionButton.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Currency.h>
#include <DB_NamePool.h>
#include <DB_QuestionButtons.h>
#include <DB_QuestionPool.h>
#include <DB_Rewards.h>
#include <DB_StatsPlayer.h>
#include <db/TypedRows.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Transform.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <string>

namespace QF::Game::Components::Structures
{
namespace
{

using Managers::RateManager;

void SetText(const Engine::Handle<Engine::UI::Text>& _label, const std::string& _text)
{
    if (Engine::UI::Text* label = _label.Get())
        label->SetText(_text);
}

void SetActive(const Engine::Handle<Engine::GameObject>& _object, bool _active)
{
    if (Engine::GameObject* object = _object.Get())
        object->SetActive(_active);
}

} // namespace

UIQuestionPopup::UIQuestionPopup()
{
    // Only the exit after an answer closes it.
    isCloseable = false;
    // A "SceneUI" reload destroys it: its hide start lets the question go.
    HideOnDisable = true;
    // Room set aside, not a limit: a question with more answers just makes the vector grow.
    _questionButtons.reserve(kButtonCapacity);
}

void UIQuestionPopup::OnShowStart()
{
    UIPopup::OnShowStart();
    Setup();
}

void UIQuestionPopup::OnShowComplete()
{
    UIPopup::OnShowComplete();
    if (!m_CouldNotAsk)
        return;
    m_CouldNotAsk = false;
    // Clears m_QuestionOut before the hide, so OnHideStart finds nothing left to release.
    ReleaseQuestion();
    Hide({}, {}, false);
}

void UIQuestionPopup::OnHideStart()
{
    UIPopup::OnHideStart();
    if (m_QuestionOut)
        ReleaseQuestion();
}

void UIQuestionPopup::Setup()
{
    // A popup hidden unanswered still has its buttons, since OnHideStart does not remove them;
    // without this they would stand beside the new ones.
    ClearContainer();
    // Set before anything can fail: a popup hidden before its show completes then still releases
    // the question through OnHideStart.
    m_QuestionOut = true;
    m_CouldNotAsk = false;
    if (auto* close = buttonClose.Get())
        close->gameObject().SetActive(false);
    SetActive(m_CashRewardContainer, false);
    SetActive(m_RateRewardContainer, false);

    RateManager* rating = RateManager::Instance();
    _selectedQuestion = rating != nullptr ? rating->GetQuestion() : nullptr;
    if (_selectedQuestion == nullptr)
    {
        Engine::Debug::LogError(kNoQuestion);
        m_CouldNotAsk = true;
        return;
    }
    SetText(m_MainText, _selectedQuestion->MainQuestion());
    SetText(m_TypeText, std::string(Managers::RateCustomerTypeName(_selectedQuestion->RateCustomerType())));
    // The manager cannot be null here: without it _selectedQuestion would be null and the method
    // would have returned above.
    const auto guest = rating->GetRandomCustomer(_selectedQuestion->RateCustomerType());
    if (guest == nullptr)
    {
        Engine::Debug::LogError(kNoGuest);
        m_CouldNotAsk = true;
        return;
    }
    if (Engine::UI::Image* icon = m_CustomerIcon.Get())
        icon->SetSprite(guest->CustomerIcon().Path);
    SetText(m_CustomerName, guest->CustomerName());

    const auto answers = _selectedQuestion->FillQuestionButtons();
    for (const auto& answer : answers)
    {
        const Engine::GameObject* original =
            (answer->AdsActive() ? m_AdsAnswerTemplate : m_AnswerTemplate).Get();
        // An answer whose template is not set gets no button; the others are still built.
        if (original == nullptr)
            continue;
        Engine::GameObject* object = Engine::GameObject::Instantiate(*original, m_QuestionContainer.Get());
        // Each ads answer moves to the front as it is made, so several end up in reverse: rows A,
        // ad 1, B, ad 2 stand as ad 2, ad 1, A, B. _questionButtons keeps the row order.
        if (answer->AdsActive())
            object->transform().SetAsFirstSibling();
        object->SetActive(true);
        if (auto* button = object->GetComponent<UIQuestionButton>())
            button->Initialize(
                answer,
                [popup = Engine::Handle<UIQuestionPopup>(this)]
                {
                    if (UIQuestionPopup* live = popup.Get())
                        live->AnsweredQuestion();
                },
                *this);
        // Kept even if the object has no UIQuestionButton, so that ClearContainer removes it too.
        _questionButtons.emplace_back(object);
    }
}

Db::BigInteger UIQuestionPopup::GetQuestionEarning(float _value)
{
    const auto stats = DB_StatsPlayer::E_Default();
    const Db::BigInteger perMinute =
        stats != nullptr ? stats->OfflineEarningRewardPerMinute().ToBigInteger() : Db::BigInteger(0);
    // The product goes through double: 1501 a minute times 0.5 is 750.5 and gives 750. Incomes
    // above 2^53 may lose their lowest digits on the way.
    rewardValue = Db::BigInt::FromDouble(Db::BigInt::ToDouble(perMinute) * static_cast<double>(_value));
    return rewardValue;
}

void UIQuestionPopup::AnsweredQuestion()
{
    // Also makes IsAsking false, so an ad that pays later can no longer replace the chosen answer.
    ClearContainer();
    if (_selectedAnswerData == nullptr)
        return;
    SetText(m_MainText, _selectedAnswerData->Answer());
    if (auto* close = buttonClose.Get())
        close->gameObject().SetActive(true);
    SetActive(m_CashRewardContainer, false);
    SetActive(m_RateRewardContainer, false);
    // CashAmountOf takes the first entry with a matching row id, so an entry left from an earlier
    // question would win over the new one and pay an outdated amount.
    m_CashAmounts.clear();
    for (const auto& reward : _selectedAnswerData->FillRewards())
    {
        const float value = reward->RewardValue();
        if (reward->RewardID() == kCashReward)
        {
            SetActive(m_CashRewardContainer, true);
            // Computed once and stored, so the exit pays the amount shown here even if the income
            // per minute changes while the reply is being read.
            const Db::BigInteger amount = GetQuestionEarning(value);
            m_CashAmounts.emplace_back(reward->Id(), amount);
            SetText(m_CashRewardText, CashRewardText(amount, value));
        }
        else if (reward->RewardID() == kRateReward)
        {
            SetActive(m_RateRewardContainer, true);
            SetText(m_RateRewardText, RateRewardText(value));
        }
    }
}

Db::BigInteger UIQuestionPopup::CashAmountOf(const Db::DatabaseId& _reward, float _rewardValue)
{
    for (const auto& [reward, amount] : m_CashAmounts)
        if (reward == _reward)
            return amount;
    // An answer that was not chosen here: what it pays now.
    return GetQuestionEarning(_rewardValue);
}

void UIQuestionPopup::GiveReward(const DB_QuestionButtons& _questionData)
{
    auto* wallet = Core::Managers::WalletManager::Instance();
    auto* cash = wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr;
    RateManager* rating = RateManager::Instance();
    for (const auto& reward : _questionData.FillRewards())
    {
        const float value = reward->RewardValue();
        if (reward->RewardID() == kCashReward)
        {
            // A negative row value makes the amount negative as well, hence the sign change before
            // spending: -750 becomes a spend of 750.
            const Db::BigInteger amount = CashAmountOf(reward->Id(), value);
            // Without a cash balance only the cash rows are passed over; the rate rows are still
            // applied.
            if (cash == nullptr)
                continue;
            // Nothing tests affordability: the balance floors at 0.
            if (value < 0.0f)
                cash->SpendBalance(-amount, kSource);
            else
                cash->AddBalance(amount, kSource, &gameObject(), kCashParticleSeconds, false);
        }
        else if (reward->RewardID() == kRateReward && rating != nullptr)
        {
            if (value < 0.0f)
                rating->DecreaseRate(value);
            else
            {
                auto* screen = UI::Screens::Game::UIScreenGame::Instance();
                rating->AddRate(value, screen != nullptr ? &screen->gameObject() : nullptr);
            }
        }
    }
}

void UIQuestionPopup::ClearContainer()
{
    // Entries are removed whether or not their object still exists, so the loop always ends with
    // an empty list and IsAsking false.
    while (!_questionButtons.empty())
    {
        if (Engine::GameObject* object = _questionButtons.back().Get())
            Engine::GameObject::Destroy(object);
        _questionButtons.pop_back();
    }
}

void UIQuestionPopup::OnClickExit()
{
    if (_selectedAnswerData == nullptr)
    {
        Engine::Debug::LogError(kNoAnswer);
        return;
    }
    GiveReward(*_selectedAnswerData);
    ReleaseQuestion();
}

void UIQuestionPopup::ReleaseQuestion()
{
    // Lowered before the call and even without a rate manager, so a hide that comes during or
    // after it does not release the question again.
    m_QuestionOut = false;
    if (RateManager* rating = RateManager::Instance())
        rating->ReleaseQuestion();
}

} // namespace QF::Game::Components::Structures
