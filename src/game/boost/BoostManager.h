#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/ValueTypes.h>
#include <engine/Event.h>

#include <memory>

class DB_ActiveBoost;
class DB_Boost;

namespace QF::Game::Components::Boost
{

// Stand-in until the boosts subsystem is built: activation only (no expiry loop, no offers).
class BoostManager : public Core::Managers::SingletonManager<BoostManager>
{
public:
    Engine::Event<> OnBoostActivated;

    // Time-based: extends the boost's active row by Duration minutes, or creates one; forever and one-time:
    // creates a row (a one-time row keeps `_parameters` when given). Reports to analytics, then raises
    // OnBoostActivated.
    void ActivateBoost(const std::shared_ptr<DB_Boost>& _boost, const Db::Hashtable* _parameters = nullptr);
    // The first active row of `_boost`, or none.
    static std::shared_ptr<DB_ActiveBoost> GetActiveBoost(const std::shared_ptr<DB_Boost>& _boost);
};

} // namespace QF::Game::Components::Boost
