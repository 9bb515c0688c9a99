#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <db/BigInteger.h>
#include <db/DatabaseId.h>
#include <engine/Object.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class DB_QuestionButtons;
class DB_QuestionPool;

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace QF::Game::Components::Structures
{

// A guest's question, opened by a tap on a station's question bubble: a random question, a random guest of
// its kind and one button per answer, the ads answers first. The chosen answer shows the guest's reply and
// what it pays; the exit, shown only then, pays it and lets the question go. The popup is not closeable
// otherwise; hidden any other way (a reload of "SceneUI"), it lets the question go without paying.
class UIQuestionPopup : public ::QF::UI::Core::Components::Popup::UIPopup<UIQuestionPopup>
{
public:
    static constexpr std::string_view kCashReward = "cash";
    static constexpr std::string_view kRateReward = "rate";
    static constexpr std::string_view kSource = "Question";
    static constexpr float kCashParticleSeconds = 0.25f;
    static constexpr std::size_t kButtonCapacity = 10;
    static constexpr std::string_view kNoAnswer = " _selectedAnswerData is null";
    static constexpr std::string_view kNoQuestion = "UIQuestionPopup: no question to ask";
    static constexpr std::string_view kNoGuest = "UIQuestionPopup: no guest of the question's kind";

    // Scene settings.
    Engine::Handle<Engine::UI::Text> m_CustomerName;
    // The question, then the reply.
    Engine::Handle<Engine::UI::Text> m_MainText;
    Engine::Handle<Engine::UI::Text> m_TypeText;
    Engine::Handle<Engine::UI::Text> m_CashRewardText;
    Engine::Handle<Engine::UI::Text> m_RateRewardText;
    Engine::Handle<Engine::UI::Image> m_CustomerIcon;
    // The answer templates (each carrying a UIQuestionButton): ordinary, and for an answer after an ad.
    Engine::Handle<Engine::GameObject> m_AnswerTemplate;
    Engine::Handle<Engine::GameObject> m_AdsAnswerTemplate;
    Engine::Handle<Engine::GameObject> m_QuestionContainer;
    Engine::Handle<Engine::GameObject> m_CashRewardContainer;
    Engine::Handle<Engine::GameObject> m_RateRewardContainer;

    std::shared_ptr<DB_QuestionPool> _selectedQuestion;
    // Kept after the exit until the next choice.
    std::shared_ptr<DB_QuestionButtons> _selectedAnswerData;
    // The cash amount last computed by GetQuestionEarning.
    Db::BigInteger rewardValue;
    std::vector<Engine::Handle<Engine::GameObject>> _questionButtons;

    UIQuestionPopup();

    void Initialize() override {}
    // The question is set up as the show starts.
    void OnShowStart() override;
    // A popup that could not ask lets the question go and hides once it has opened.
    void OnShowComplete() override;
    void OnHideStart() override;

    // The player's cash income per minute times `_value`, the fraction dropped; kept in rewardValue.
    Db::BigInteger GetQuestionEarning(float _value);
    // The chosen answer: the buttons go, the reply and its rewards show with the exit.
    void AnsweredQuestion();
    // Pays the answer's rewards in row order: each "cash" row what it showed when the answer was chosen
    // (spent below 0, added otherwise, source "Question"); each "rate" row through the rating manager.
    void GiveReward(const DB_QuestionButtons& _questionData);
    // Destroys the answer buttons, the last first.
    void ClearContainer();
    // Bound to the exit: pays the chosen answer and lets the question go; without an answer logs
    // " _selectedAnswerData is null" and does nothing else.
    void OnClickExit();
    // The answer buttons are up.
    bool IsAsking() const { return !_questionButtons.empty(); }

private:
    void Setup();
    void ReleaseQuestion();
    // What each "cash" reward row of the chosen answer pays, by the row's id.
    Db::BigInteger CashAmountOf(const Db::DatabaseId& _reward, float _rewardValue);

    std::vector<std::pair<Db::DatabaseId, Db::BigInteger>> m_CashAmounts;
    // A question is out from this popup (its bubble was tapped): let go at the exit or the hide.
    bool m_QuestionOut = false;
    bool m_CouldNotAsk = false;
};

} // namespace QF::Game::Components::Structures
