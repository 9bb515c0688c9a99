#pragma once

#include "game/characters/Character.h"

#include <engine/Object.h>

namespace QF::Game::Components::Characters::Customers
{

class CustomerBrain;
class CustomerWorkTracker;

// A guest of the hotel: what its brain reads of it; the guests' start-up, payment and tap build on it.
class Customer : public Character
{
public:
    // Scene data.
    Engine::Handle<CustomerBrain> AIBrain;
    // The guest's visit state.
    Engine::Handle<CustomerWorkTracker> WorkTracker;

protected:
    void OnCloned(const Engine::CloneMap& _map) override;
};

} // namespace QF::Game::Components::Characters::Customers
