#pragma once

#include "support/ManagerSceneTest.h"

#include "core/managers/AnalyticManager.h"
#include "core/utilities/LocalNow.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/dailyevents/DailyEventManager.h"

#include <DB_Currency.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_DailyEvent.h>
#include <DB_PlayerProgress.h>
#include <engine/FrameLoop.h>
#include <engine/Task.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ChallengeDays
{

using DailyEventManager = QF::Game::Components::DailyEvents::DailyEventManager;
using DailyChallengeManager = QF::Game::Components::Challenges::DailyChallengeManager;

// The shipped days (tools/db-events).
inline constexpr int kShippedDays = 30;

// The player started first `_hours` hours ago (negative: the clock stands before the first start).
inline void FirstStartHoursAgo(double _hours)
{
    DB_PlayerProgress::E_Default()->SetFirstLoginTime(QF::Core::Utilities::LocalNow().AddHours(-_hours));
}

// One challenge of a test's own day: its name, kind (a DailyChallengeType row name) and need, its reward,
// and how far it already is.
struct ChallengeRow
{
    std::string Name;
    std::string Type;
    int Required = 1;
    int Done = 0;
    bool Collected = false;
    // A currency row name; empty: none.
    std::string Currency = "Gem";
    long Reward = 10;
};

// A day of the test's own after the shipped ones, with `_challenges` as its children in that order; the
// player's first start is put on that day.
inline std::shared_ptr<DB_DailyEvent> OwnDay(const std::vector<ChallengeRow>& _challenges)
{
    const auto day = DB_DailyEvent::NewEntity([](DB_DailyEvent& _row) { _row.SetName("Test Day"); });
    for (const ChallengeRow& challenge : _challenges)
        DB_DailyChallenge::NewEntity(
            *day,
            [&](DB_DailyChallenge& _row)
            {
                _row.SetName(challenge.Name);
                _row.SetType(DB_DailyChallengeType::GetEntity(challenge.Type));
                _row.SetRequiredAmount(challenge.Required);
                _row.SetCompletedAmount(challenge.Done);
                _row.SetIsRewardCollected(challenge.Collected);
                _row.SetRewardCurrency(
                    challenge.Currency.empty() ? nullptr : DB_Currency::GetEntity(challenge.Currency));
                _row.SetRewardAmount(Db::BigInteger(challenge.Reward));
            });
    FirstStartHoursAgo(24.0 * day->Index() + 1.0);
    return day;
}

inline void RunStep(Engine::Task<void> _step)
{
    for (int frame = 0; frame < 10 && !_step.IsDone(); ++frame)
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    ASSERT_TRUE(_step.IsDone());
}

// The two start-up steps as the start-up runs them: the day (init state 20), then its challenges (10).
inline void RunStartUpSteps()
{
    RunStep(DailyEventManager::Instance()->DOInitialization());
    RunStep(DailyChallengeManager::Instance()->DOInitialization());
}

inline std::shared_ptr<DB_DailyChallenge> Today(const std::string& _name)
{
    for (const auto& challenge : DailyChallengeManager::Instance()->Challenges.value())
        if (challenge->Name() == _name)
            return challenge;
    return nullptr;
}

} // namespace ChallengeDays

// The game day and today's challenges: analytics and both managers in a scene, on the fixed clock. Each test
// sets the player's first start, then runs the two start-up steps in their order.
class ChallengeSceneTest : public ManagerSceneTest
{
protected:
    using DailyEventManager = ChallengeDays::DailyEventManager;
    using DailyChallengeManager = ChallengeDays::DailyChallengeManager;
    using ChallengeRow = ChallengeDays::ChallengeRow;
    static constexpr int kShippedDays = ChallengeDays::kShippedDays;

    void BuildManagers()
    {
        Build(
            "Challenges",
            []
            {
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
                Engine::GameObject::Create("DailyEventManager")->AddComponent<DailyEventManager>();
                Engine::GameObject::Create("DailyChallengeManager")->AddComponent<DailyChallengeManager>();
            });
    }

    static void FirstStartHoursAgo(double _hours) { ChallengeDays::FirstStartHoursAgo(_hours); }
    static std::shared_ptr<DB_DailyEvent> OwnDay(const std::vector<ChallengeRow>& _challenges)
    {
        return ChallengeDays::OwnDay(_challenges);
    }
    static void RunStartUpSteps() { ChallengeDays::RunStartUpSteps(); }
    static std::shared_ptr<DB_DailyChallenge> Today(const std::string& _name)
    {
        return ChallengeDays::Today(_name);
    }

    static DailyEventManager& Days() { return *DailyEventManager::Instance(); }
    static DailyChallengeManager& Challenges() { return *DailyChallengeManager::Instance(); }
};
