#include "game/challenges/DailyChallengeManager.h"

#include <DB_DailyChallengeType.h>

namespace QF::Game::Components::Challenges
{

void DailyChallengeManager::CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type,
                                                  std::int32_t _amount)
{
    if (_type == nullptr)
        return;
    for (const std::shared_ptr<DB_DailyChallenge>& challenge : Challenges)
    {
        const std::shared_ptr<DB_DailyChallengeType> type = challenge->Type();
        // Completed means the required amount is reached.
        if (type == nullptr || type->Id() != _type->Id() ||
            challenge->CompletedAmount() >= challenge->RequiredAmount())
            continue;
        challenge->SetCompletedAmount(challenge->CompletedAmount() + _amount);
        return;
    }
}

} // namespace QF::Game::Components::Challenges
