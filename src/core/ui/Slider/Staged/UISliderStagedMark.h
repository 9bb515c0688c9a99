#pragma once

#include "core/ui/Element/UIElement.h"

#include <engine/Object.h>

#include <cstdint>

namespace QF::UI::Core::Components::Slider::Staged
{

class UISliderStagedMarkState;

// The mark of one stage on a staged slider: one of three looks shown at a time.
class UISliderStagedMark : public Element::UIElement
{
public:
    enum class eState : std::int32_t
    {
        Current = 0,
        Next = 1,
        Past = 2,
    };

    // Scene settings: the three looks.
    Engine::Handle<UISliderStagedMarkState> CurrentState;
    Engine::Handle<UISliderStagedMarkState> NextState;
    Engine::Handle<UISliderStagedMarkState> PastState;

    int StageIndex() const { return stageIndex; }
    eState State = eState::Current;

    // Stores the stage and numbers the three looks with it.
    virtual void Setup(int _index);
    // Hides the three looks instantly, then shows the look of `_state`.
    virtual void SetStatesVisibility(eState _state, bool _withFeedbacks);
    // The look of a state; may be empty.
    UISliderStagedMarkState* GetState(eState _state) const;

private:
    int stageIndex = 0;
};

} // namespace QF::UI::Core::Components::Slider::Staged
