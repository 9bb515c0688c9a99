#pragma once

#include "engine/Object.h"

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{

class EventSystem;
class BaseInputModule;

// Data of one UI event. Handlers may mark it used so that later handlers of the same pass can skip it.
class BaseEventData
{
public:
    explicit BaseEventData(EventSystem* _eventSystem);
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    bool used() const { return m_Used; }
    void Use() { m_Used = true; }
    // Clears `used` before the data is sent again.
    virtual void Reset() { m_Used = false; }

    EventSystem* eventSystem() const;
    BaseInputModule* currentInputModule() const;
    // The event system's current selection.
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* _selected);

private:
    Handle<EventSystem> m_EventSystem;
    bool m_Used = false;
};

} // namespace Engine::UI
