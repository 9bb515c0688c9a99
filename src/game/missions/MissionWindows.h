#pragma once

#include "game/kit/Node.h"

namespace QF::Game::Components::Missions::UI
{

class UIButtonMission;
class UIPopupMissions;

// The missions popup of "SceneUI": up to three stacked mission lines, each with its stage's picture, title,
// progress bar and count, reward, and its Collect or Go button (the Go button's object is "btnMissionGo").
UIPopupMissions& BuildMissionsPopup(Kit::Node _canvas);

// The heads-up button's container beside the button, in `_buttonContainer` (the button's own container,
// holding its "Icon"): the mission's title and progress bar on a panel that takes the collect colour, and
// the button's feedbacks.
void BuildMissionButtonContainer(UIButtonMission& _button, Kit::Node _buttonContainer);

} // namespace QF::Game::Components::Missions::UI
