#pragma once

#include "core/ui/Button/UIButton.h"

#include <engine/Object.h>

#include <cstdint>

namespace QF::UI::Core::Components::Pagination
{

class UIPaginationButtonState;

// A page button (or next / previous) of a pagination, in one of three looks; only the Other look can be
// pressed.
class UIPaginationButton : public Button::UIButton
{
public:
    enum class eButtonState : std::int32_t
    {
        Current = 0,
        Other = 1,
        Disabled = 2,
    };

    // Scene settings: the three looks, and whether the button keeps its look whatever the page.
    Engine::Handle<UIPaginationButtonState> CurrentState;
    Engine::Handle<UIPaginationButtonState> OtherState;
    Engine::Handle<UIPaginationButtonState> DisabledState;
    bool DontUpdate = false;

    eButtonState ButtonState = eButtonState::Other;

    // Shows the look of `_state`, animated, unless DontUpdate.
    virtual void ChangeState(eButtonState _state);
    // Nothing when DontUpdate or a look is missing.
    virtual void ApplyState(eButtonState _state, bool _withFeedbacks);

private:
    Engine::Handle<UIPaginationButtonState> lastActiveState;
};

} // namespace QF::UI::Core::Components::Pagination
