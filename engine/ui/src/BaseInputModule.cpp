/*
 * Looks the event system up among its object's components at each call.
 */
#include "engine/ui/BaseInputModule.h"

#include "engine/ui/EventSystem.h"

namespace Engine::UI
{

EventSystem* BaseInputModule::eventSystem() const
{
    return GetComponent<EventSystem>();
}

} // namespace Engine::UI
