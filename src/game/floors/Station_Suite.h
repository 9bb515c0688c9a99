#pragma once

#include "game/floors/Station.h"

namespace Engine
{
class Animator;
}

namespace QF::Game::Components::Stations::Production
{

// A suite: its door opens and closes after a stay.
class Station_Suite : public Station
{
public:
    // Scene data.
    Engine::Handle<Engine::Animator> m_DoorAnimator;

    // Opens the door, waits 2000 ms of game time (not cancellable) and closes it.
    Engine::Task<void> DOStationActionComplete() override;
};

} // namespace QF::Game::Components::Stations::Production
