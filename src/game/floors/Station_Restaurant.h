#pragma once

#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{

// A Restaurant slot (the base behaviour).
class Station_Restaurant : public Station
{
};

} // namespace QF::Game::Components::Stations::Production
