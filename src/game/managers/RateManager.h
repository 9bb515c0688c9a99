#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/ValueTypes.h>
#include <engine/Object.h>
#include <engine/Random.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

#include <cstdint>
#include <memory>
#include <string_view>

class DB_NamePool;
class DB_QuestionPool;
class DB_RateBubblePool;
enum class eRateCustomerType : std::int32_t;

namespace Engine
{
class CancellationToken;
class GameObject;
} // namespace Engine

namespace QF::UI::Core::Components::Alert
{
class UIQuestion;
}

namespace QF::Game::Managers
{

// The hotel rating of the current chapter (Chapter.RateValue, 0 to 5) and its guest questions. Once the
// player reaches level 3, a question bubble shows over a random open station at intervals while the game
// screen's rating container is active; a question the player opens is answered in the question popup, one
// left unanswered turns into a rate bubble on the game screen that moves the rating by its own value. The
// rating gives the cash-profit percentage of its RateData band. Nothing here saves: a changed rating goes
// out with the next save of the player state.
class RateManager : public Core::Managers::SingletonManager<RateManager>
{
public:
    using UIQuestion = ::QF::UI::Core::Components::Alert::UIQuestion;

    static constexpr std::string_view kNoChapter = "Current Chapter is null";
    static constexpr float kMinRate = 0.0f;
    static constexpr float kMaxRate = 5.0f;
    // Questions start at this player level; below it the level is tested this often.
    static constexpr std::int32_t kQuestionPlayerLevel = 3;
    static constexpr int kLevelPollMs = 5000;
    // Game time between two passes of the question loop.
    static constexpr int kPassMs = 1000;
    // Seconds of the rating particles' flight after a rise.
    static constexpr float kRiseParticleSeconds = 1.0f;

    // The question bubble held by the loop (shown, clicked or hiding), or none.
    Engine::Handle<UIQuestion> _UIQuestion;
    // From the moment the question popup has opened for the held question until its exit: the loop never
    // hides a clicked question.
    bool IsQuestionClicked = false;
    // The draws of questions, guests and rate bubbles; seeded from the shared generator when the manager is
    // made, so a seeded run repeats.
    Engine::RandomGenerator random{Engine::Random::NextSeed()};

    // Starts the question loop; a loop started before is cancelled first, so one runs at a time. Called at
    // every chapter start.
    void Initialize();

    // The rating's cash-profit percentage (10 = +10 %): the sum of the ProfitValue of every RateData band
    // holding the rating, both ends inclusive; 0 without a current chapter.
    float GetRateProfit() const;
    // range.x <= value <= range.y.
    static bool IsInRange(Db::Vector2 _range, float _value);

    // A question of RateSystem "Default", drawn uniformly; none when there is none.
    std::shared_ptr<DB_QuestionPool> GetQuestion();
    // A guest of that kind, drawn uniformly among the NamePool rows of the kind; none when there is none.
    std::shared_ptr<DB_NamePool> GetRandomCustomer(eRateCustomerType _rateCustomerType);
    // A verdict of that sign (RateValue above 0, or below 0), drawn uniformly in row order; none when there
    // is none. Rows of value 0 are never drawn.
    std::shared_ptr<DB_RateBubblePool> GetRateBubbleInPool(bool _isPositive);
    // The verdict of an unanswered question: positive with a chance of 100 - trunc(rating x 20) percent
    // (never below 0), else negative; none without a current chapter or a row of the drawn sign.
    std::shared_ptr<DB_RateBubblePool> CalculateBubble();

    // The loop's steps: show a hidden bubble over a random open station of an unlocked stage and hold it;
    // hide the held bubble, animated, and then give its rate bubble; show the rate bubble of an unanswered
    // question, which moves the rating once it has shown.
    void ShowQuestion();
    void HideQuestion();
    void GiveRateWithCanceled();
    // Lets go of the held question without a verdict: the question popup's exit (or its hide without one).
    // A bubble still shown (a popup that could not ask) hides at once.
    void ReleaseQuestion();

    // Adds `_value` to the rating, clamped to 0..5, and flies the rating particles from `_startPosition` to
    // the game screen's rating widget, which shows the new value when they arrive.
    void AddRate(float _value, Engine::GameObject* _startPosition);
    // Adds `_value` (a fall: callers pass a negative value), clamped, and refreshes the widget at once.
    void DecreaseRate(float _value);
    // Sets the rating to `_value`, clamped, and refreshes the widget at once.
    void SetRate(float _value);

private:
    Engine::Task<void> DOStartQuestionController(Engine::CancellationToken _token);
    // Stores the rating plus `_value` (`_added`) or `_value`, clamped; false (logged) without a current
    // chapter.
    bool StoreRate(float _value, bool _added);

    Engine::RoutineSlot m_QuestionLoop;
};

// The name of a guest kind, as the question popup shows it ("Customer", "Partner", "Object"). Throws
// std::out_of_range for a value outside the enumeration.
std::string_view RateCustomerTypeName(eRateCustomerType _type);

} // namespace QF::Game::Managers
