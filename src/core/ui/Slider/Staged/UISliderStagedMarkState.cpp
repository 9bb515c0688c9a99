/*
 * Writes a stage's one-based number into an optional text: index 0 reads 1, index 9 reads 10.
 */
#include "core/ui/Slider/Staged/UISliderStagedMarkState.h"

#include <engine/ui/Text.h>

#include <string>

namespace QF::UI::Core::Components::Slider::Staged
{

void UISliderStagedMarkState::Setup(int _stageIndex)
{
    if (Engine::UI::Text* text = TextStage.Get())
        text->SetText(std::to_string(_stageIndex + 1));
}

} // namespace QF::UI::Core::Components::Slider::Staged
