#pragma once

#include "core/ui/Frame/UIFrame.h"

namespace QF::Game::Components::Stations::Production::UI
{

// Stand-in until the floor windows are built.
// The unlock window over a locked floor: an element that shows and hides, with nothing inside yet.
class UICentralAirportUnlockWindow : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    void Initialize() { ++m_InitializeCount; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Components::Stations::Production::UI
