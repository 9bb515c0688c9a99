#pragma once

#include "core/singletons/SingletonLookup.h"

#include <engine/DataAsset.h>
#include <engine/Object.h>

namespace QF::Core::Utilities
{

// Base of the data assets of which one is loaded from the "Data" folder; registers when loaded.
// `T::kTypeName` is the full name of the type for the missing-instance error.
template <class T> class SingletonSo : public Engine::DataAsset
{
public:
    static T* Instance()
    {
        if (T* live = s_Instance.Get())
            return live;
        T* found = Engine::DataAssets::FindFirst<T>();
        if (found != nullptr)
            s_Instance = found;
        else
            LogMissingInstance(T::kTypeName, " Place an asset of this type in the \"Data\" resource folder.");
        return found;
    }

protected:
    virtual void InitializeSingleton() { s_Instance = static_cast<T*>(this); }

private:
    void OnEnabled() final { InitializeSingleton(); }

    static inline Engine::Handle<T> s_Instance;
};

} // namespace QF::Core::Utilities
