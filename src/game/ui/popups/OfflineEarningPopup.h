#pragma once

#include "game/kit/Node.h"

namespace QF::Game::UI::Popups::OfflineEarning
{

class UIPopupOfflineEarning;

// The offline earnings popup of "SceneUI": the amount, the time away against the limit, the vault item that
// raises the limit, and the double-for-an-ad button (closing collects the single amount).
UIPopupOfflineEarning& BuildOfflineEarningPopup(Kit::Node _canvas);

} // namespace QF::Game::UI::Popups::OfflineEarning
