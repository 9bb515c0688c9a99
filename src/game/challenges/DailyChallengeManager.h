#pragma once

#include "core/singletons/SingletonManager.h"

#include <DB_DailyChallenge.h>
#include <engine/Event.h>
#include <engine/Task.h>

#include <cstdint>
#include <memory>
#include <optional>

class DB_DailyChallengeType;

namespace QF::Game::Components::Challenges
{

// Today's challenges: the children of the game day's DailyEvent row, fixed at start-up right after the day
// (DailyEventManager). Gameplay reports steps by naming a DailyChallengeType row; a step advances the first
// open challenge of that kind. A challenge goes open -> completed (CompletedAmount reaches RequiredAmount)
// -> collected (its reward, paid by the challenges popup). The rows are the database's: every write is
// player state, saved with the next save.
class DailyChallengeManager : public Core::Managers::SingletonManager<DailyChallengeManager>
{
public:
    using ChallengeEvent = Engine::Event<const std::shared_ptr<DB_DailyChallenge>&>;

    // A copy of the day's Challenge children, in their order; none while the day has no DailyEvent row (an
    // existing day without children gives an empty list).
    std::optional<DB_DailyChallenge::List> Challenges;

    // After every accepted step, then (once per challenge) when a step completes it.
    ChallengeEvent OnChallengeStepCompleted;
    ChallengeEvent OnChallengeCompleted;

    // Takes the list of DailyEventManager's current daily event (none without one), then waits one frame.
    Engine::Task<void> DOInitialization() override;

    // Whether the start-up day has a DailyEvent row, also one without children.
    bool IsAvailableChallengesExists() const { return Challenges.has_value(); }

    // The entry for gameplay: `_amount` steps for the first challenge of `_type`, in list order, that is not
    // completed. Nothing without a list, a type or such a challenge; what exceeds the challenge's need is
    // not carried to a later one.
    void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type, std::int32_t _amount);
    // `_amount` steps for one challenge, with no upper bound; nothing (and no event) once it is completed.
    void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallenge>& _challenge, std::int32_t _amount);
    // The completion: analytics, then OnChallengeCompleted.
    void CompleteChallenge(const std::shared_ptr<DB_DailyChallenge>& _challenge);

    // Whether a challenge of the list is completed and its reward not collected; false without a list.
    bool AnyCompletedChallenge() const;
};

} // namespace QF::Game::Components::Challenges
