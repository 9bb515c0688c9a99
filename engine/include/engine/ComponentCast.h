#pragma once

#include "engine/Component.h"

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace Engine
{

// dynamic_cast<T*> of a component, with the answer kept per dynamic type: the cast compares type names
// string by string along the class tree, which the walks over every object of a scene each frame (draw
// lists, component look-ups) cannot afford. A component class T is then reached by static_cast; other
// targets (interfaces beside Component) are cast each time. Components live on the main thread, and so does
// the table; it is never freed, so casts stay valid in destructors run at exit.
template <class T> T* ComponentCast(Component* _component)
{
    if (_component == nullptr)
        return nullptr;
    using Target = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<Component, Target>)
    {
        static auto* const isTarget = new std::unordered_map<const std::type_info*, bool>();
        const std::type_info* type = &typeid(*_component);
        auto found = isTarget->find(type);
        if (found == isTarget->end())
            found = isTarget->emplace(type, dynamic_cast<Target*>(_component) != nullptr).first;
        return found->second ? static_cast<Target*>(_component) : nullptr;
    }
    else
        return dynamic_cast<Target*>(_component);
}

} // namespace Engine
