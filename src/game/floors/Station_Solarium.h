#pragma once

#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{

// A Solarium slot (the base behaviour).
class Station_Solarium : public Station
{
};

} // namespace QF::Game::Components::Stations::Production
