#pragma once

#include <engine/Component.h>

namespace QF::Game::Components::Characters::Customers
{

// A guest's visit state: what the workers' check-in writes of it; the guests' visit choice builds on it.
class CustomerWorkTracker : public Engine::Component
{
public:
    // Set by the worker who checks the guest in; the guest's reception step waits for it.
    bool isTakenHotel = false;
};

} // namespace QF::Game::Components::Characters::Customers
