#pragma once

#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{

// A Yoga slot (the base behaviour).
class Station_Yoga : public Station
{
};

} // namespace QF::Game::Components::Stations::Production
