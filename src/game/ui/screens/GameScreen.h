#pragma once

#include "game/kit/Node.h"

namespace QF::Game::UI::Screens::Game
{

class UIScreenGame;

// The heads-up screen of "SceneUI": the Cash, Gem and SkipIt bars along the top; the feature buttons down
// both sides (each with its badge); the timed offers and bundles under the bars (hidden until armed); the
// upgrades button, the income boost and the next-hotel button along the bottom, the upgrade card above them.
// Every click is bound here.
UIScreenGame& BuildGameScreen(Kit::Node _canvas);

} // namespace QF::Game::UI::Screens::Game
