#pragma once

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Characters::Customers
{

// The guest ("prefab/guest"): a capsule body in one of three colours with one of three hair styles, its
// brain with the four guest steps, movement, visit state and look; the angry particles, the speech bubble
// of the check-in, the status text (hidden), the progress circle and the price label over it; the tap
// collider on the guest's own object. The body's container is the root's first child (the walking bob and
// the seat lifts move it).
void BuildCustomerTemplate(Engine::GameObject& _root);

} // namespace QF::Game::Components::Characters::Customers
