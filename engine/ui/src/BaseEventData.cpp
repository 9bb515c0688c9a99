/*
 * Gives event handlers a route to the event system, its current input module and its selection.
 * The event keeps just a handle to the system and asks it at each call, so a selection changed by
 * one handler is seen by the next. When the handle yields null, the getters return null and
 * SetSelectedObject does nothing.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI
{

BaseEventData::BaseEventData(EventSystem* _eventSystem) : m_EventSystem(_eventSystem) {}

EventSystem* BaseEventData::eventSystem() const
{
    return m_EventSystem.Get();
}

BaseInputModule* BaseEventData::currentInputModule() const
{
    EventSystem* system = eventSystem();
    return system != nullptr ? system->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const
{
    EventSystem* system = eventSystem();
    return system != nullptr ? system->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* _selected)
{
    if (EventSystem* system = eventSystem())
        system->SetSelectedGameObject(_selected, this);
}

} // namespace Engine::UI
