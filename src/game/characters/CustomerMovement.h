#pragma once

#include "game/characters/CharacterMovement.h"

namespace QF::Game::Components::Characters::Customers
{

// A guest's movement: the guests' walking speed of the player's statistics.
class CustomerMovement : public CharacterMovement
{
public:
    CustomerMovement() = default;
    CustomerMovement(const CustomerMovement& _other) = default;

    // Speed = the statistics' CustomerWalkSpeed, read at every call, times the multiplier.
    void ChangeSpeed(float _multiplier) override;
};

} // namespace QF::Game::Components::Characters::Customers
