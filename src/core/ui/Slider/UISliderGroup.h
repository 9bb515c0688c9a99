#pragma once

#include "core/ui/Element/UIElement.h"

namespace QF::UI::Core::Components::Slider
{

class UISlider;

// Two sliders over one range: a preview (the level after an upgrade, say) and the current value.
class UISliderGroup : public Element::UIElement
{
public:
    Engine::Handle<UISlider> projectSlider;
    Engine::Handle<UISlider> valueSlider;

    void SetMinValue(float _minValue);
    void SetMaxValue(float _maxValue);
    void SetProjectValue(float _value);
    void SetValue(float _value);
};

} // namespace QF::UI::Core::Components::Slider
