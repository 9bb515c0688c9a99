#pragma once

#include "engine/GameObject.h"

#include <vector>

namespace Engine::UI::Detail
{

// The active and enabled components of an object that implement `I`, in component order.
template <class I> std::vector<I*> ActiveComponents(const GameObject& _object)
{
    std::vector<I*> result;
    for (const auto& component : _object.components())
        if (component->isActiveAndEnabled())
            if (auto* typed = dynamic_cast<I*>(component.get()))
                result.push_back(typed);
    return result;
}

template <class I> bool HasActiveComponent(const GameObject& _object)
{
    for (const auto& component : _object.components())
        if (component->isActiveAndEnabled() && dynamic_cast<I*>(component.get()) != nullptr)
            return true;
    return false;
}

} // namespace Engine::UI::Detail
