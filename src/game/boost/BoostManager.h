#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/TimeSpan.h>
#include <db/ValueTypes.h>
#include <engine/Event.h>

#include <memory>

class DB_ActiveBoost;
class DB_Boost;

namespace QF::Game::Components::Boost
{

// Stand-in until the boosts subsystem is built: activation and the boost's times (no expiry loop, no offers).
class BoostManager : public Core::Managers::SingletonManager<BoostManager>
{
public:
    Engine::Event<> OnBoostActivated;
    // Raised when a boost is switched off (not when a timed one runs out); nothing switches one off yet.
    Engine::Event<> OnBoostDeactivated;

    // Time-based: extends the boost's active row by Duration minutes, or creates one; forever and one-time:
    // creates a row (a one-time row keeps `_parameters` when given). Reports to analytics, then raises
    // OnBoostActivated.
    void ActivateBoost(const std::shared_ptr<DB_Boost>& _boost, const Db::Hashtable* _parameters = nullptr);
    // The first active row of `_boost`, or none.
    static std::shared_ptr<DB_ActiveBoost> GetActiveBoost(const std::shared_ptr<DB_Boost>& _boost);
    // Whether the boost has an active row that counts: forever always, one-time never, time-based while its
    // end time is after local now.
    bool IsBoostActive(const std::shared_ptr<DB_Boost>& _boost) const;
    // End time of the boost's active row - local now; zero without a row.
    Db::TimeSpan GetRemainingTime(const std::shared_ptr<DB_Boost>& _boost) const;
    // End time - start time of the boost's active row; zero without a row.
    Db::TimeSpan GetTotalTime(const std::shared_ptr<DB_Boost>& _boost) const;
};

} // namespace QF::Game::Components::Boost
