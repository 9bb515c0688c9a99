#pragma once

#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{

// A Gym slot (the base behaviour).
class Station_Gym : public Station
{
};

} // namespace QF::Game::Components::Stations::Production
