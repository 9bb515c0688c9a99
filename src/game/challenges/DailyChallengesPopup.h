#pragma once

#include "game/kit/Node.h"

namespace QF::Game::Components::Challenges::UI
{

class UIPopupDailyChallenges;

// The daily challenges popup of "SceneUI": the day and the time left over the list of today's challenges,
// each with its kind's icon, title, progress bar, the plain and the ad collect buttons with their amounts
// and currency, and the collected mark.
UIPopupDailyChallenges& BuildDailyChallengesPopup(Kit::Node _canvas);

} // namespace QF::Game::Components::Challenges::UI
