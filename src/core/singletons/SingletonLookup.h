#pragma once

#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Scene.h>

#include <fmt/format.h>

#include <string_view>

namespace QF::Core::Utilities
{

// The error of a singleton type with no instance: "<full type name> instance could not be found." + hint.
inline void LogMissingInstance(std::string_view _typeName, std::string_view _hint = {})
{
    Engine::Debug::LogError(fmt::format("{0} instance could not be found.{1}", _typeName, _hint));
}

// The registered live instance, else the first active one in the loaded scenes (then registered), else none.
template <class T> T* FindSceneSingleton(Engine::Handle<T>& _registered)
{
    if (T* live = _registered.Get())
        return live;
    T* found = Engine::SceneManager::FindFirstActive<T>();
    if (found != nullptr)
        _registered = found;
    return found;
}

} // namespace QF::Core::Utilities
