#pragma once

#include "core/singletons/SingletonManager.h"

#include <DB_DailyChallenge.h>

#include <cstdint>
#include <memory>

class DB_DailyChallengeType;

namespace QF::Game::Components::Challenges
{

// Stand-in until the daily events and challenges are built: today's list is whatever was put in Challenges.
// A challenge counts as completed once its required amount is reached.
class DailyChallengeManager : public Core::Managers::SingletonManager<DailyChallengeManager>
{
public:
    // Today's challenges; empty when there are none today.
    DB_DailyChallenge::List Challenges;

    // Adds `_amount` to the first challenge of `_type` in today's list that is not completed yet; nothing
    // when there is none.
    void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type, std::int32_t _amount);
    // Whether today has challenges.
    bool isAvailableChallengesExists() const { return !Challenges.empty(); }
    // Whether some challenge of today is completed and its reward not collected.
    bool AnyCompletedChallenge() const;
};

} // namespace QF::Game::Components::Challenges
