#pragma once

#include "core/singletons/SingletonLookup.h"

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Scene.h>

namespace QF::Core::Utilities
{

// A light scene singleton with no start-up step; registers each time it is enabled. `T::kTypeName` is
// the full name of the type for the missing-instance error.
template <class T> class SingletonComponent : public Engine::Component
{
public:
    static T* Instance()
    {
        T* found = FindSceneSingleton(s_Instance);
        if (found == nullptr)
            LogMissingInstance(T::kTypeName);
        return found;
    }

protected:
    void OnEnabled() override { InitializeSingleton(); }

    virtual void InitializeSingleton() { s_Instance = static_cast<T*>(this); }

private:
    static inline Engine::Handle<T> s_Instance;
};

} // namespace QF::Core::Utilities
