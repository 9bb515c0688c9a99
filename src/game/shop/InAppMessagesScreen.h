#pragma once

#include "game/kit/Node.h"

namespace QF::Game::Components::Shop::UI::InAppMessages
{

class UIScreenInAppMessages;

// The purchase messages of "SceneUI": a dimmed backdrop over the whole game that takes every press, and in
// its middle one of three panels at a time: loading (a clock, "Purchasing..."), success (a green tick,
// "Purchase Complete!") or fail (a red cross, "Purchase Failed" and the reason).
UIScreenInAppMessages& BuildInAppMessagesScreen(Kit::Node _canvas);

} // namespace QF::Game::Components::Shop::UI::InAppMessages
