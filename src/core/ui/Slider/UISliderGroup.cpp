/*
 * Hands a shared range to both sliders and a value to one of them; an empty handle is skipped, so
 * a group wired with just one slider still works and a call for the other does nothing.
 */
#include "core/ui/Slider/UISliderGroup.h"

#include "core/ui/Slider/UISlider.h"

namespace QF::UI::Core::Components::Slider
{

void UISliderGroup::SetMinValue(float _minValue)
{
    for (const auto& slider : {projectSlider, valueSlider})
        if (slider)
            slider->SetMinValue(_minValue);
}

void UISliderGroup::SetMaxValue(float _maxValue)
{
    for (const auto& slider : {projectSlider, valueSlider})
        if (slider)
            slider->SetMaxValue(_maxValue);
}

void UISliderGroup::SetProjectValue(float _value)
{
    if (projectSlider)
        projectSlider->SetValue(_value);
}

void UISliderGroup::SetValue(float _value)
{
    if (valueSlider)
        valueSlider->SetValue(_value);
}

} // namespace QF::UI::Core::Components::Slider
