#pragma once

#include "game/kit/Node.h"

namespace QF::Game::UI::Gameplay
{

class UIStructurePlaneSelect;
class UIStructureUpgrade;

// The structures' two popups of "SceneUI": the worker-type choice (a row of worker icons) and the structure
// choice (the normal and the upgraded option side by side, taken for free or for a rewarded ad).
UIStructurePlaneSelect& BuildStructurePlaneSelect(Kit::Node _canvas);
UIStructureUpgrade& BuildStructureUpgrade(Kit::Node _canvas);

} // namespace QF::Game::UI::Gameplay
