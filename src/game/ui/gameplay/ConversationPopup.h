#pragma once

#include "game/kit/Node.h"

namespace QF::Game::UI::Gameplay
{

class UIPopupConversation;

// The story conversation popup of "SceneUI" with its bubble templates, marker, speakers and the game's
// conversations (0, 1 and 3 are played; 2 is a placeholder that is never started).
UIPopupConversation& BuildConversationPopup(Kit::Node _canvas);

} // namespace QF::Game::UI::Gameplay
