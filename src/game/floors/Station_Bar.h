#pragma once

#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{

// A Bar slot (the base behaviour).
class Station_Bar : public Station
{
};

} // namespace QF::Game::Components::Stations::Production
