#pragma once

#include "core/ui/Element/UISelectable.h"

#include <engine/Object.h>

namespace Engine::UI
{
class Text;
}

namespace QF::UI::Core::Components::Slider::Staged
{

// One look of a stage mark (current, next or past), with the stage's number.
class UISliderStagedMarkState : public Element::UISelectable
{
public:
    // May be empty.
    Engine::Handle<Engine::UI::Text> TextStage;

    // Writes the stage's number (index + 1).
    virtual void Setup(int _stageIndex);
};

} // namespace QF::UI::Core::Components::Slider::Staged
