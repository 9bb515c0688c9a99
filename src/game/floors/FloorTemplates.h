#pragma once

#include <engine/Math.h>
#include <engine/fx/Tween.h>

#include <string_view>

namespace Engine
{
class FeedbackPlayer;
class GameObject;
} // namespace Engine

namespace QF::Game::Components
{

// The template paths of the floors' objects, as the SharedPrefabs rows name them.
inline constexpr std::string_view kTipTemplate = "prefab/tip";
inline constexpr std::string_view kUnlockerChestTemplate = "prefab/unlocker-chest";

// Registers the tip pile and the unlock chest with the object templates.
void RegisterFloorTemplates();

// The tip pile ("prefab/tip"): a small gold stack with its amount label, a collider and the pick-up.
void BuildTipTemplate(Engine::GameObject& _root);
// The unlock chest ("prefab/unlocker-chest"): a chest with its collider, appearing, idle and opening.
void BuildUnlockerChestTemplate(Engine::GameObject& _root);
// A curve from 0 up to 1 at its middle and back to 0 at its end: a nod or a pulse.
Engine::Tween UpAndBack();
// A player (started by code) on a new child of `_owner`, of one scale tween of `_target` over `_seconds`.
Engine::FeedbackPlayer& AddScalePlayer(Engine::GameObject& _owner, Engine::GameObject& _target,
                                       Engine::Vector3 _from, Engine::Vector3 _to, Engine::Tween _curve,
                                       float _seconds);

} // namespace QF::Game::Components
