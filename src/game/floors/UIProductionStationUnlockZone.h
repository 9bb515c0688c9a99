#pragma once

#include "core/ui/Frame/UIFrame.h"

namespace QF::Game::Components::Stations::Production::UI
{

// The zone over a locked floor; only its object's activity is switched.
class UIProductionStationUnlockZone : public ::QF::UI::Core::Components::Frame::UIFrame
{
};

} // namespace QF::Game::Components::Stations::Production::UI
