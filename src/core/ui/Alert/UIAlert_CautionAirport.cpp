#include "core/ui/Alert/UIAlert_CautionAirport.h"

#include "core/ui/Button/UIButton.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackStep.h>

namespace QF::UI::Core::Components::Alert
{

void UIAlert_CautionAirport::Interact()
{
    if (const Engine::GameObject* textTemplate = m_UICautionTextTemplate.Get())
        Engine::GameObject::Instantiate(*textTemplate, &gameObject());
}

void UIAlert_CautionAirport::OnCloned(const Engine::CloneMap& _map)
{
    UIAlert::OnCloned(_map);
    Engine::RemapHandle(InteractButton, _map);
    Engine::RemapHandle(m_UICautionTextTemplate, _map);
}

} // namespace QF::UI::Core::Components::Alert
