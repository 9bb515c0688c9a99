/*
 * Runs the cycle in which guest questions appear over stations and, when left unanswered, change
 * the current chapter's rating. A cancellable loop shows a bubble, waits, and hides it unless it
 * was clicked; the hide callback draws a verdict, and the verdict's message callback applies its
 * value. The held bubble handle and the clicked flag are the state shared by the loop and the code
 * that opens and releases a question. Rating changes go through one clamping store before the
 * screen is refreshed, so the chapter row holds the value and the widget only follows it.
 */
#include "game/managers/RateManager.h"

#include "core/ui/Alert/UIQuestion.h"
#include "core/utilities/TimeExtensions.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/Station.h"
#include "game/progress/RateProfit.h"
#include "game/stages/StageController.h"
#include "game/structures/RateUI.h"
#include "game/structures/UIMessageBubble.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Chapter.h>
#include <DB_NamePool.h>
#include <DB_PlayerProgress.h>
#include <DB_QuestionPool.h>
#include <DB_RateBubblePool.h>
#include <DB_RateSystem.h>
#include <DB_StatsBase.h>
#include <db/TypedRows.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace QF::Game::Managers
{
namespace
{

using Components::Structures::RateUI;
using Components::Structures::UIMessageBubble;
using Core::Utilities::TimeExtensions;
using UI::Screens::Game::UIScreenGame;

// The percentage that a positive verdict loses per rating point: rating 5 never draws one.
constexpr int kPositiveChanceLossPerPoint = 20;
// Both the size of the chance scale and the upper bound of the draw in CalculateBubble; the two
// must stay the same number.
constexpr int kFullChance = 100;

// Looked up afresh at each call, so a change of chapter is picked up without any cached row to
// reset.
std::shared_ptr<DB_Chapter> CurrentChapter()
{
    const auto progress = DB_PlayerProgress::E_Default();
    return progress != nullptr ? Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow()) : nullptr;
}

// Level 0 without a progress row keeps the question loop polling instead of starting it.
std::int32_t PlayerLevel()
{
    const auto progress = DB_PlayerProgress::E_Default();
    return progress != nullptr ? progress->CurrentPlayerLevel() : 0;
}

// Null while there is no game screen; the rating methods then store the value and skip the
// display.
RateUI* Widget()
{
    const UIScreenGame* screen = UIScreenGame::Instance();
    return screen != nullptr ? screen->m_RateUI.Get() : nullptr;
}

// Its own active flag only: the screen around it may be hidden.
bool IsRatingContainerActive()
{
    const UIScreenGame* screen = UIScreenGame::Instance();
    const Engine::GameObject* container = screen != nullptr ? screen->m_RatingContainer.Get() : nullptr;
    return container != nullptr && container->activeSelf();
}

// The index must stay below the row count, so an empty pool returns null before the generator is
// asked. Equal rows in the list each keep their own share of the chance.
template <class TRow>
std::shared_ptr<TRow> Draw(const std::vector<std::shared_ptr<TRow>>& _rows, Engine::RandomGenerator& _random)
{
    if (_rows.empty())
        return nullptr;
    return _rows[static_cast<std::size_t>(_random.Next(static_cast<int>(_rows.size())))];
}

// The stats row's seconds as whole milliseconds, read at every use.
int StatsMs(float (DB_StatsBase::*_seconds)() const)
{
    // The getter comes in as a member pointer, so one helper serves the three delays. Without a
    // stats row the delay is 0, and the loop is then paced by its fixed pause alone.
    const auto stats = DB_StatsBase::E_Default();
    return stats != nullptr ? TimeExtensions::ToMilliSeconds(((*stats).*_seconds)()) : 0;
}

} // namespace

std::string_view RateCustomerTypeName(eRateCustomerType _type)
{
    switch (_type)
    {
    case eRateCustomerType::Customer:
        return "Customer";
    case eRateCustomerType::Partner:
        return "Partner";
    case eRateCustomerType::Object:
        return "Object";
    }
    // Reached only by a number that matches none of the cases, such as a bad value cast to the
    // enumeration.
    throw std::out_of_range(fmt::format("Unknown guest kind {0}", static_cast<std::int32_t>(_type)));
}

void RateManager::Initialize()
{
    // The loop receives the slot's token and passes it to each of its delays, so a restart can end
    // it in the middle of a wait.
    m_QuestionLoop.Restart(*this, [this](Engine::CancellationToken _token)
                           { return DOStartQuestionController(_token); });
}

float RateManager::GetRateProfit() const
{
    return Components::PlayerProgress::RateProfit();
}

bool RateManager::IsInRange(Db::Vector2 _range, float _value)
{
    return _range.x <= _value && _value <= _range.y;
}

std::shared_ptr<DB_QuestionPool> RateManager::GetQuestion()
{
    const auto system = DB_RateSystem::E_Default();
    return system != nullptr ? Draw(system->FillQuestionPool(), random) : nullptr;
}

std::shared_ptr<DB_NamePool> RateManager::GetRandomCustomer(eRateCustomerType _rateCustomerType)
{
    const auto system = DB_RateSystem::E_Default();
    if (system == nullptr)
        return nullptr;
    std::vector<std::shared_ptr<DB_NamePool>> guests = system->FillNamePool();
    // Filters before drawing, so the chance is shared among the guests of the wanted kind alone
    // and no redraw is needed.
    std::erase_if(guests, [_rateCustomerType](const std::shared_ptr<DB_NamePool>& _guest)
                  { return _guest->RateCustomerType() != _rateCustomerType; });
    return Draw(guests, random);
}

std::shared_ptr<DB_RateBubblePool> RateManager::GetRateBubbleInPool(bool _isPositive)
{
    const auto system = DB_RateSystem::E_Default();
    if (system == nullptr)
        return nullptr;
    std::vector<std::shared_ptr<DB_RateBubblePool>> bubbles = system->FillRateBubblePool();
    std::erase_if(bubbles,
                  [_isPositive](const std::shared_ptr<DB_RateBubblePool>& _bubble)
                  {
                      const float value = _bubble->RateValue();
                      // The negated comparisons drop a value of 0 for both signs.
                      return _isPositive ? !(value > 0.0f) : !(value < 0.0f);
                  });
    return Draw(bubbles, random);
}

std::shared_ptr<DB_RateBubblePool> RateManager::CalculateBubble()
{
    const auto chapter = CurrentChapter();
    if (chapter == nullptr)
        return nullptr;
    // A rating of 3.27 loses trunc(65.4) = 65, which leaves a chance of 35; a rating of 0 leaves
    // 100 and a rating of 5 leaves 0. A better rating thus makes a bad verdict more likely.
    const int lost = static_cast<int>(std::trunc(chapter->RateValue() * kPositiveChanceLossPerPoint));
    const int chance = std::max(0, kFullChance - lost);
    const bool positive = random.Range(0, kFullChance) < chance;
    return GetRateBubbleInPool(positive);
}

void RateManager::ShowQuestion()
{
    // Any missing link, from the chapter controller down to the station's bubble, ends the attempt
    // quietly. So does a bubble that is not fully hidden. The handle then stays empty, and the
    // loop tries again after its next cooldown.
    const auto* chapter = Components::Chapter::ChapterController::Instance();
    auto* stage = chapter != nullptr ? chapter->GetRandomStageController() : nullptr;
    auto* station = stage != nullptr ? stage->GetRandomAirport() : nullptr;
    UIQuestion* bubble = station != nullptr ? station->m_UIQuestion.Get() : nullptr;
    if (bubble == nullptr || bubble->VisibilityState() != UIQuestion::eVisibility::Hidden)
        return;
    _UIQuestion = bubble;
    bubble->Show(true);
}

void RateManager::HideQuestion()
{
    UIQuestion* held = _UIQuestion.Get();
    if (held == nullptr)
        return;
    // The bubble stays held until the hide has finished, which stops the loop from spawning
    // another one meanwhile. The callback may outlive this manager, hence the handle.
    held->Hide(
        {},
        [self = Engine::Handle<RateManager>(this)]
        {
            if (RateManager* manager = self.Get())
            {
                // Let go first, so the loop is free for a new question while the verdict is still
                // on display.
                manager->_UIQuestion.Reset();
                manager->GiveRateWithCanceled();
            }
        },
        true);
}

void RateManager::GiveRateWithCanceled()
{
    const auto bubble = CalculateBubble();
    const UIScreenGame* screen = UIScreenGame::Instance();
    UIMessageBubble* message = screen != nullptr ? screen->m_RateMessageBubble.Get() : nullptr;
    if (bubble == nullptr || message == nullptr)
        return;
    const float value = bubble->RateValue();
    const Engine::Handle<UIMessageBubble> shown(message);
    // The first callback fills in the text, the second applies the rating. Both hold handles and
    // copied values, since the message or the manager may be gone when they run. A value of 0.5 is
    // shown as "0.5" and -1 as "-1.0".
    message->Show(
        [shown, text = bubble->AnswerText(), value]
        {
            if (UIMessageBubble* live = shown.Get())
                live->Setup(text, fmt::format("{0:.1f}", value));
        },
        [self = Engine::Handle<RateManager>(this), shown, value]
        {
            RateManager* manager = self.Get();
            if (manager == nullptr)
                return;
            if (value < 0.0f)
                manager->DecreaseRate(value);
            else
                manager->AddRate(value, shown ? &shown->gameObject() : nullptr);
        },
        true);
}

void RateManager::ReleaseQuestion()
{
    // This form of Hide is given no callback, so no verdict follows, unlike in HideQuestion.
    if (UIQuestion* held = _UIQuestion.Get(); held != nullptr && held->IsVisible())
        held->Hide(false);
    _UIQuestion.Reset();
    IsQuestionClicked = false;
}

bool RateManager::StoreRate(float _value, bool _added)
{
    const auto chapter = CurrentChapter();
    if (chapter == nullptr)
    {
        Engine::Debug::LogError(kNoChapter);
        return false;
    }
    // Clamped after the sum: 4.8 + 0.5 stores 5 and 0.3 - 0.5 stores 0. The result is true even
    // when clamping leaves the rating unchanged.
    const float rate = _added ? chapter->RateValue() + _value : _value;
    chapter->SetRateValue(rate < kMinRate ? kMinRate : std::min(rate, kMaxRate));
    return true;
}

void RateManager::AddRate(float _value, Engine::GameObject* _startPosition)
{
    if (!StoreRate(_value, true))
        return;
    // The rating is stored already, so it does not depend on the particles arriving or on a widget
    // being there.
    if (RateUI* widget = Widget())
        widget->StartRoutine(widget->DOCreateParticle(_startPosition, kRiseParticleSeconds));
}

void RateManager::DecreaseRate(float _value)
{
    if (!StoreRate(_value, true))
        return;
    if (RateUI* widget = Widget())
        widget->UpdateContainer();
}

void RateManager::SetRate(float _value)
{
    if (!StoreRate(_value, false))
        return;
    if (RateUI* widget = Widget())
        widget->UpdateContainer();
}

Engine::Task<void> RateManager::DOStartQuestionController(Engine::CancellationToken _token)
{
    while (PlayerLevel() < kQuestionPlayerLevel)
        co_await Engine::Scheduler::Delay(kLevelPollMs, _token);
    co_await Engine::Scheduler::Delay(StatsMs(&DB_StatsBase::QuestionStartTime), _token);
    while (!_token.IsCancellationRequested())
    {
        // While the container is inactive no question is shown or hidden; a held one simply waits
        // for a later pass.
        if (IsRatingContainerActive())
        {
            // A bubble still held from an earlier pass, such as a clicked one, skips the cooldown
            // and the spawn.
            if (!_UIQuestion)
            {
                co_await Engine::Scheduler::Delay(StatsMs(&DB_StatsBase::QuestionSpawnCoolDown), _token);
                ShowQuestion();
            }
            co_await Engine::Scheduler::Delay(StatsMs(&DB_StatsBase::QuestionHideTime), _token);
            // Both are tested after the wait, because the question may have been clicked or
            // released during it. A clicked one is left for ReleaseQuestion.
            if (_UIQuestion && !IsQuestionClicked)
                HideQuestion();
        }
        co_await Engine::Scheduler::Delay(kPassMs, _token);
    }
}

} // namespace QF::Game::Managers
