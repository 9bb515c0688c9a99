#pragma once

#include "core/ui/Button/UIButton.h"

#include <db/BigInteger.h>
#include <engine/Object.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class DB_QuestionButtons;

namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Structures
{

class UIQuestionPopup;

// One answer of the question popup, made from one of its two templates: its label and, where the template
// has the labels, what it would pay. An answer whose row asks for an ad is chosen only once a rewarded ad
// "QuestionButtonAds" is earned.
class UIQuestionButton : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    static constexpr std::string_view kPlacement = "QuestionButtonAds";
    static constexpr std::string_view kAnalyticsSource = "Question";

    // Scene settings; the reward labels are optional.
    Engine::Handle<Engine::UI::Text> m_QuestionText;
    Engine::Handle<Engine::UI::Text> m_CashRewardText;
    Engine::Handle<Engine::UI::Text> m_RateRewardText;

    // Set by Initialize.
    std::shared_ptr<DB_QuestionButtons> _questionAnswerData;
    Engine::Handle<UIQuestionPopup> _questionPopup;
    std::function<void()> _OnClickAction;

    // Keeps the answer, the popup and the callback run once the answer is chosen; writes the label and
    // the rewards its labels show (a cash reward sized by the popup's GetQuestionEarning).
    void Initialize(std::shared_ptr<DB_QuestionButtons> _answer, std::function<void()> _callback,
                    UIQuestionPopup& _popup);
    // The press: the answer becomes the popup's chosen one and the callback runs (for an ads answer only
    // once its ad is earned).
    void OnClickButton();

protected:
    void OnEnabled() override;
};

// "+$3K" for a reward of 0 or more, "-750$" below 0 (the amount's display text carries its sign).
std::string CashRewardText(const Db::BigInteger& _amount, float _rewardValue);
// "+0.5" for 0 or more, "-0.3" below 0.
std::string RateRewardText(float _rewardValue);

} // namespace QF::Game::Components::Structures
