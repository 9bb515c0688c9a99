#pragma once

#include "game/kit/Node.h"

namespace QF::Game::UI::Gameplay
{
class UIPopupConversation;
}

namespace QF::Game::Scenes
{

// The story conversation popup of "SceneUI" with its bubble templates, marker, speakers and the game's
// conversations (0, 1 and 3 are played; 2 is a placeholder that is never started).
UI::Gameplay::UIPopupConversation& BuildConversationPopup(Kit::Node _canvas);

} // namespace QF::Game::Scenes
