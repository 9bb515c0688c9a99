/*
 * Adds up frame time only while the notice is visible; the frame on which the sum reaches
 * ShowDuration hides it, so a duration of zero ends it on the first counted frame.
 */
#include "game/floors/UICentralAirportIncrementalWindowNotify.h"

#include <engine/Time.h>

namespace QF::Game::Components::Stations::Production::UI
{

void UICentralAirportIncrementalWindowNotify::Show(const Action& _actionStart, const Action& _actionComplete,
                                                   bool _withFeedbacks)
{
    UIFrame::Show(_actionStart, _actionComplete, _withFeedbacks);
    showTimer = 0.0f;
}

void UICentralAirportIncrementalWindowNotify::OnFrame()
{
    if (!IsVisible())
        return;
    showTimer += Engine::Time::deltaTime();
    if (ShowDuration <= showTimer)
    {
        Hide({}, {}, false);
        showTimer = 0.0f;
    }
}

} // namespace QF::Game::Components::Stations::Production::UI
