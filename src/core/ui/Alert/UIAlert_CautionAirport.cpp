/*
 * Spawns a caution text under the alert on each interaction; without a template, Interact does
 * nothing, and earlier texts are not removed.
 */
#include "core/ui/Alert/UIAlert_CautionAirport.h"

#include "core/ui/Button/UIButton.h"

#include <engine/GameObject.h>

namespace QF::UI::Core::Components::Alert
{

void UIAlert_CautionAirport::Interact()
{
    if (const Engine::GameObject* textTemplate = m_UICautionTextTemplate.Get())
        Engine::GameObject::Instantiate(*textTemplate, &gameObject());
}

} // namespace QF::UI::Core::Components::Alert
