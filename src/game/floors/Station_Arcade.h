#pragma once

#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{

// A Arcade slot (the base behaviour).
class Station_Arcade : public Station
{
};

} // namespace QF::Game::Components::Stations::Production
