#pragma once

#include "core/ui/Frame/UIFrame.h"

namespace QF::Game::Components::Stations::Production::UI
{

// A short notice of the level window (after a milestone purchase): it hides itself, instantly, ShowDuration
// seconds of game time after it was shown.
class UICentralAirportIncrementalWindowNotify : public ::QF::UI::Core::Components::Frame::UIFrame
{
public:
    // Scene setting (seconds).
    float ShowDuration = 3.0f;

    float ShowTimer() const { return showTimer; }

    using UIFrame::Show;
    // Every show starts the time again.
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;

protected:
    void OnFrame() override;

private:
    float showTimer = 0.0f;
};

} // namespace QF::Game::Components::Stations::Production::UI
