#pragma once

#include "core/ui/Button/UIButton.h"

namespace QF::Game::Components::Missions::UI
{

// Stand-in until the missions are built: the game screen's mission button, shown while the current
// chapter's mission row has a mission whose required amount is not reached, else hidden at once.
class UIButtonMission : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    void CheckVisual();
    int CheckVisualCount() const { return m_CheckVisualCount; }

private:
    int m_CheckVisualCount = 0;
};

} // namespace QF::Game::Components::Missions::UI
