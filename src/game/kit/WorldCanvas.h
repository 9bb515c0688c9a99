#pragma once

#include "game/kit/Node.h"

namespace QF::Game::Kit
{

// A small canvas standing in the hotel, drawn by the world-UI camera over the world and turned toward it:
// `_rect` canvas units, `_scale` world units per canvas unit, its centre at `_localPosition` of `_parent`.
// Build its content under the returned node. It draws below every screen and popup, whatever was enabled
// first: labels (padlocks, tip amounts) lowest, the floors' unlock windows above them, and the level window a
// player opens above those (it reaches over the floors above its own).
inline constexpr int kWorldLabelSortingOrder = -3;
inline constexpr int kWorldUnlockWindowSortingOrder = -2;
inline constexpr int kWorldWindowSortingOrder = -1;
Node WorldCanvas(const std::string& _name, Engine::GameObject& _parent, Engine::Vector2 _rect, float _scale,
                 Engine::Vector3 _localPosition, int _sortingOrder = kWorldLabelSortingOrder);

} // namespace QF::Game::Kit
