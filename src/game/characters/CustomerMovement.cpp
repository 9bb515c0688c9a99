#include "game/characters/CustomerMovement.h"

#include <DB_StatsPlayer.h>

namespace QF::Game::Components::Characters::Customers
{

void CustomerMovement::ChangeSpeed(float _multiplier)
{
    // Without the statistics row the guest keeps its speed.
    if (const auto stats = DB_StatsPlayer::E_Default())
        Speed = stats->CustomerWalkSpeed() * _multiplier;
    ApplySpeed();
}

} // namespace QF::Game::Components::Characters::Customers
