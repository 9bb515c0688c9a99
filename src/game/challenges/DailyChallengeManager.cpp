#include "game/challenges/DailyChallengeManager.h"

#include <DB_DailyChallengeType.h>

namespace QF::Game::Components::Challenges
{
namespace
{

bool IsCompleted(const DB_DailyChallenge& _challenge)
{
    return _challenge.CompletedAmount() >= _challenge.RequiredAmount();
}

} // namespace

void DailyChallengeManager::CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type,
                                                  std::int32_t _amount)
{
    if (_type == nullptr)
        return;
    for (const std::shared_ptr<DB_DailyChallenge>& challenge : Challenges)
    {
        const std::shared_ptr<DB_DailyChallengeType> type = challenge->Type();
        if (type == nullptr || type->Id() != _type->Id() || IsCompleted(*challenge))
            continue;
        challenge->SetCompletedAmount(challenge->CompletedAmount() + _amount);
        return;
    }
}

bool DailyChallengeManager::AnyCompletedChallenge() const
{
    for (const std::shared_ptr<DB_DailyChallenge>& challenge : Challenges)
        if (challenge && IsCompleted(*challenge) && !challenge->IsRewardCollected())
            return true;
    return false;
}

} // namespace QF::Game::Components::Challenges
