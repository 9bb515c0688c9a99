#pragma once

#include "core/singletons/SingletonLookup.h"

#include <engine/Application.h>
#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Scene.h>
#include <engine/Scheduler.h>
#include <engine/Task.h>

namespace QF::Core::Managers
{

// Base of every manager: one scene component per type, found through Instance(). Creates nothing; a
// destroyed instance counts as absent and the next Instance() searches the loaded scenes again.
template <class T> class SingletonManager : public Engine::Component
{
public:
    // The registered live instance, else the first active one in the loaded scenes (registered), else none.
    static T* Instance() { return Utilities::FindSceneSingleton(s_Instance); }

    // The manager's start-up step; the base waits one frame.
    virtual Engine::Task<void> DOInitialization() { co_await Engine::Scheduler::NextFrame(); }

protected:
    void OnCreated() override { InitializeSingleton(); }

    virtual void InitializeSingleton()
    {
        if (Engine::Application::isPlaying())
            s_Instance = static_cast<T*>(this);
    }

private:
    static inline Engine::Handle<T> s_Instance;
};

} // namespace QF::Core::Managers
