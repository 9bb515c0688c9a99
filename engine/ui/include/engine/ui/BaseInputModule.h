#pragma once

#include "engine/Component.h"

namespace Engine::UI
{

class EventSystem;

// Turns raw input into UI events. Lives on the event system's object; the current event system runs its
// first active and enabled module once per frame.
class BaseInputModule : public Component
{
public:
    // One pass: read input, cast rays, send events.
    virtual void Process() = 0;
    // Every frame before Process (also for a module that is not the active one).
    virtual void UpdateModule() {}
    // Whether the pointer was over a UI object at the last pass.
    virtual bool IsPointerOverGameObject(int /*_pointerId*/) const { return false; }

    // Called when the event system makes this the module it runs, and when it stops running it.
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}

    EventSystem* eventSystem() const;

protected:
    BaseInputModule() = default;
    BaseInputModule(const BaseInputModule&) = default;
};

} // namespace Engine::UI
