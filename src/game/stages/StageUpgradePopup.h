#pragma once

#include "game/kit/Node.h"

namespace QF::Game::Components::Stages::Upgrade::UI
{

class UIPopupStageUpgrade;

// The stage upgrade popup of "SceneUI": the rewarded slot, the list of cards (each with its picture, type
// icon, title, subtitle and the use button with its cash cost) and the next-stage panel with its cost, its
// button and its level lock.
UIPopupStageUpgrade& BuildStageUpgradePopup(Kit::Node _canvas);

} // namespace QF::Game::Components::Stages::Upgrade::UI
