#pragma once

#include "core/ui/Frame/UIFrame.h"
#include "game/floors/UICentralAirportIncrementalMileStoneReward.h"

#include <engine/Object.h>

#include <vector>

namespace QF::Game::Components::Stations::Production::UI
{

// Stand-in until the floor windows are built.
// The level window of an unlocked floor: an element that shows and hides, with no reward items yet.
class UICentralAirportIncrementalWindow : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    // Scene data: the reward items (where a currency reward's fly effect starts).
    std::vector<Engine::Handle<UICentralAirportIncrementalMileStoneReward>> mileStoneRewards;

    const std::vector<Engine::Handle<UICentralAirportIncrementalMileStoneReward>>& MileStoneRewards() const
    {
        return mileStoneRewards;
    }

    void Initialize() { ++m_InitializeCount; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Components::Stations::Production::UI
