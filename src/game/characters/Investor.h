#pragma once

#include "game/characters/Character.h"

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Characters::Customers
{

// Stand-in until the items and boosts are built.
// The investor: walks to its wait point and leaves at a tap; it makes no offer and arms no button yet.
class Investor : public Character
{
public:
    // Its movement set up and its walking speed changed once by the statistics' CustomerWalkSpeed (a plain
    // movement doubles its speed, whatever the multiplier).
    void Initialize() override;
    // A tap: OnInteracted, then the investor removes itself.
    void Interact() override;
};

// The investor ("prefab/investor"): a dark-suited capsule with a top hat, a plain movement with its path
// agent, and the tap collider on its own object.
void BuildInvestorTemplate(Engine::GameObject& _root);

} // namespace QF::Game::Components::Characters::Customers
