/*
 * Holds the day's challenge rows and turns reported steps into row writes and events. A report by
 * type searches the list for one open challenge and hands it to the overload that takes a row,
 * which does the write. Completion is never stored here: it is read again from the row after the
 * write.
 */
#include "game/challenges/DailyChallengeManager.h"

#include "core/managers/AnalyticManager.h"
#include "game/dailyevents/DailyEventManager.h"

#include <DB_DailyChallengeType.h>
#include <DB_DailyEvent.h>
#include <engine/Scheduler.h>

namespace QF::Game::Components::Challenges
{
namespace
{

// A row left behind by a database rebuild (a cloud restore, until the start-up steps run again) takes no
// step and counts for nothing.
bool IsLive(const std::shared_ptr<DB_DailyChallenge>& _challenge)
{
    return _challenge != nullptr && _challenge->IsValid();
}

} // namespace

Engine::Task<void> DailyChallengeManager::DOInitialization()
{
    const auto* events = DailyEvents::DailyEventManager::Instance();
    const auto& day = events != nullptr ? events->CurrentDailyEvent() : nullptr;
    if (day != nullptr)
        Challenges = day->FillChallenge();
    else
        Challenges.reset();
    co_await Engine::Scheduler::NextFrame();
}

void DailyChallengeManager::CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type,
                                                  std::int32_t _amount)
{
    if (!Challenges || _type == nullptr)
        return;
    for (const std::shared_ptr<DB_DailyChallenge>& challenge : *Challenges)
    {
        // Completed challenges are passed over, so with two of one kind at 5/5 and 2/5 the second
        // one advances.
        if (!IsLive(challenge) || !Db::SameRow(challenge->Type().get(), _type.get()) ||
            challenge->IsCompleted())
            continue;
        CompleteChallengeStep(challenge, _amount);
        return;
    }
}

void DailyChallengeManager::CompleteChallengeStep(const std::shared_ptr<DB_DailyChallenge>& _challenge,
                                                  std::int32_t _amount)
{
    // Checked again because callers may use this overload directly, without the search above.
    if (!IsLive(_challenge) || _challenge->IsCompleted())
        return;
    _challenge->SetCompletedAmount(_challenge->CompletedAmount() + _amount);
    // Listeners already see the new amount here. From 4 of 5, a report of 3 stores 7, raises this
    // event and then completes the challenge; later reports stop at the check above, so completion
    // is announced once.
    OnChallengeStepCompleted.Invoke(_challenge);
    if (_challenge->IsCompleted())
        CompleteChallenge(_challenge);
}

void DailyChallengeManager::CompleteChallenge(const std::shared_ptr<DB_DailyChallenge>& _challenge)
{
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->CompleteDailyChallenge(_challenge);
    OnChallengeCompleted.Invoke(_challenge);
}

bool DailyChallengeManager::AnyCompletedChallenge() const
{
    if (!Challenges)
        return false;
    for (const std::shared_ptr<DB_DailyChallenge>& challenge : *Challenges)
        if (IsLive(challenge) && challenge->IsCompleted() && !challenge->IsRewardCollected())
            return true;
    return false;
}

} // namespace QF::Game::Components::Challenges
