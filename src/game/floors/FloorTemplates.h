#pragma once

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components
{

// The tip pile ("prefab/tip"): a small gold stack with its amount label, a collider and the pick-up.
void BuildTipTemplate(Engine::GameObject& _root);
// The unlock chest ("prefab/unlocker-chest"): a chest with its collider, appearing, idle and opening.
void BuildUnlockerChestTemplate(Engine::GameObject& _root);

} // namespace QF::Game::Components
