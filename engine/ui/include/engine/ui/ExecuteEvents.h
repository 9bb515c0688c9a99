#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <exception>
#include <type_traits>
#include <vector>

namespace Engine::UI
{

// Sends UI events to handler interfaces (EventHandlers.h) on objects.
//
//   ExecuteEvents::Execute(target, data, &IPointerClickHandler::OnPointerClick);
//   ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);   // bubbles up
//
// Only handlers on active and enabled components take part. A handler that throws is logged and the
// remaining handlers still run.
class ExecuteEvents
{
public:
    template <class THandler, class TArg> using Method = void (THandler::*)(TArg&);

    // Sends to every handler on `_target`; true when at least one was found.
    template <class THandler, class TArg, class TData>
    requires std::is_base_of_v<TArg, TData>
    static bool Execute(GameObject* _target, TData& _data, Method<THandler, TArg> _method)
    {
        std::vector<std::pair<Component*, THandler*>> handlers;
        CollectHandlers(_target, handlers);
        for (auto& [component, handler] : handlers)
        {
            // An earlier handler may have destroyed or disabled this one.
            if (!component->IsAlive() || !component->isActiveAndEnabled())
                continue;
            try
            {
                (handler->*_method)(_data);
            }
            catch (const std::exception& _error)
            {
                ReportHandlerError(*component, _error);
            }
        }
        return !handlers.empty();
    }

    // Sends to the first object from `_root` up its parents that handles the event; returns that object.
    template <class THandler, class TArg, class TData>
    requires std::is_base_of_v<TArg, TData>
    static GameObject* ExecuteHierarchy(GameObject* _root, TData& _data, Method<THandler, TArg> _method)
    {
        GameObject* target = GetEventHandler<THandler>(_root);
        if (target != nullptr)
            Execute(target, _data, _method);
        return target;
    }

    // The first object from `_root` up its parents with an active and enabled THandler, or nullptr.
    template <class THandler> static GameObject* GetEventHandler(GameObject* _root)
    {
        for (GameObject* go = _root; go != nullptr; go = go->parent())
            if (CanHandleEvent<THandler>(go))
                return go;
        return nullptr;
    }

    template <class THandler> static bool CanHandleEvent(const GameObject* _target)
    {
        if (_target == nullptr || !_target->IsAlive())
            return false;
        for (const auto& component : _target->components())
            if (component->isActiveAndEnabled() && dynamic_cast<THandler*>(component.get()) != nullptr)
                return true;
        return false;
    }

private:
    template <class THandler>
    static void CollectHandlers(const GameObject* _target,
                                std::vector<std::pair<Component*, THandler*>>& _out)
    {
        if (_target == nullptr || !_target->IsAlive())
            return;
        // Copied first: a handler may add or remove components while the event runs.
        for (const auto& component : _target->components())
            if (auto* handler = dynamic_cast<THandler*>(component.get());
                handler && component->isActiveAndEnabled())
                _out.emplace_back(component.get(), handler);
    }

    static void ReportHandlerError(const Component& _handler, const std::exception& _error);
};

} // namespace Engine::UI
