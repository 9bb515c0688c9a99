#pragma once

#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{

// A Cinema slot (the base behaviour).
class Station_Cinema : public Station
{
};

} // namespace QF::Game::Components::Stations::Production
