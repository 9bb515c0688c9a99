#pragma once

#include "core/singletons/SingletonLookup.h"

#include <engine/Application.h>
#include <engine/Object.h>

namespace QF::UI::Core::Components
{

// The one instance of a window type T: registered when the window is created in a running game, else found
// in the loaded scenes. A destroyed window counts as absent.
template <class T> class WindowInstance
{
public:
    // The registered instance, else the first active one in the loaded scenes (then registered), else none.
    static T* Instance() { return QF::Core::Utilities::FindSceneSingleton(s_Instance); }
    static bool HasInstance() { return s_Instance.Get() != nullptr; }
    static T* TryGetInstance() { return s_Instance.Get(); }
    static T* Current() { return s_Instance.Get(); }

protected:
    // A later window of the same type replaces an earlier one.
    static void Register(T* _window)
    {
        if (Engine::Application::isPlaying())
            s_Instance = _window;
    }

private:
    static inline Engine::Handle<T> s_Instance;
};

} // namespace QF::UI::Core::Components
