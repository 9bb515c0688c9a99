#pragma once

#include "engine/Event.h"
#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine
{

class GameObject;
class Transform;
class RoutineSet;
class CancellationTokenSource;
class CancellationToken;
template <class T> class Task;

// Original → clone, for components that hold references into the tree they were cloned with.
using CloneMap = std::unordered_map<const Object*, Object*>;

// Points a handle that pointed into a cloned tree at the clone's object. The engine does it for the handles
// a component's copy constructor copies into the component itself; OnCloned does it for the others (those
// held in containers, for one).
template <class T> void RemapHandle(Handle<T>& _handle, const CloneMap& _map)
{
    if (auto it = _map.find(_handle.Get()); it != _map.end())
        _handle = dynamic_cast<T*>(it->second);
}

// Base of every behaviour attached to a scene object.
//
// Hook order (run by the engine, never by game code):
// - OnCreated: once, when the component is created (or its scene is built / its template instantiated),
//   whether or not the object is active.
// - OnEnabled: right after OnCreated when active and enabled, then on every re-activation.
// - OnStarted: once, before the first frame in which the component is active and enabled.
// - OnFrame, OnLateFrame, OnFixedStep: each frame (fixed steps at 0.02 s of game time) while active and
// enabled.
// - OnDisabled: when the component is disabled, its object or an ancestor deactivated, or it is destroyed.
// - OnDestroyed: once, when destroyed (after OnDisabled).
// - OnAppFocus, OnAppPause, OnAppQuit: to every active and enabled component.
// - OnChildrenChanged, OnParentChanged: hierarchy changes, to active and enabled components.
class Component : public Object
{
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool _enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool _includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const;

    // Frame-stepped routines owned by this component; stopped when it is disabled or destroyed.
    // The routine has already run up to its first wait when it is handed over. Returns 0 when the component
    // is not active and enabled (the routine is then dropped) or when the routine had already finished.
    std::uint64_t StartRoutine(Task<void>&& _routine);
    void StopRoutine(std::uint64_t _id);
    void StopAllRoutines();
    std::size_t RoutineCount() const;

    // A token cancelled when this component is destroyed.
    CancellationToken GetDestroyCancellationToken();
    // A token of the current enabled period: a new source is made on enable, cancelled on disable and
    // disposed on destroy. While the component is not enabled the token reads as cancelled. A component's
    // loops take it: StartRoutine(DOLoop(GetDisableCancellationToken())).
    CancellationToken GetDisableCancellationToken();

protected:
    Component();
    Component(const Component& _other);

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppFocus(bool /*_focused*/) {}
    virtual void OnAppPause(bool /*_paused*/) {}
    virtual void OnAppQuit() {}
    // The object's list of direct children changed (added, removed or reordered).
    virtual void OnChildrenChanged() {}
    // The object, or an ancestor, moved to another parent.
    virtual void OnParentChanged() {}
    // After cloning, once every handle copied into a component of the clone that pointed into the original
    // tree points into the clone: remap the other references into the original tree (RemapHandle).
    virtual void OnCloned(const CloneMap& /*_map*/) {}

    // Subscriptions of the enabled period, released right after OnDisabled:
    // m_Connections += balance.ActionBalanceChanged.Connect(...) in OnEnabled.
    Connections m_Connections;

private:
    friend class GameObject;
    friend class World;
    friend class FrameLoop;

    // Copies the component; the handles the copy took into itself join `_handles`.
    using CloneFn = std::unique_ptr<Component> (*)(const Component&, std::vector<ObjectId*>& _handles);

    // Which per-frame hooks a class overrides; the world calls only those. A hook it cannot see (declared
    // protected or private in the class) counts as overridden.
    enum eHook : std::uint8_t
    {
        HookFrame = 1,
        HookLateFrame = 2,
        HookFixedStep = 4,
        HookAll = 7,
    };
    template <class T> static constexpr std::uint8_t HooksOf()
    {
        std::uint8_t hooks = 0;
        if (!requires { requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>; })
            hooks |= HookFrame;
        if (!requires { requires std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>; })
            hooks |= HookLateFrame;
        if (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>; })
            hooks |= HookFixedStep;
        return hooks;
    }

    void CancelDestroyToken();
    void BeginEnabledPeriod();
    void EndEnabledPeriod();
    void DisposeDisableToken();
    void SendAppFocus(bool _focused) { OnAppFocus(_focused); }
    void SendAppPause(bool _paused) { OnAppPause(_paused); }
    void SendAppQuit() { OnAppQuit(); }

    GameObject* m_GameObject = nullptr;
    CloneFn m_Clone = nullptr;
    std::uint8_t m_Hooks = HookAll;
    bool m_Enabled = true;
    // Lifecycle bookkeeping.
    bool m_Created = false;
    bool m_EnabledHookDone = false; // OnEnabled ran and OnDisabled has not
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Destroyed = false;
    std::size_t m_ListIndex = 0; // position in the world's component list
    std::unique_ptr<RoutineSet> m_Routines;
    std::unique_ptr<CancellationTokenSource> m_DestroySource;
    std::unique_ptr<CancellationTokenSource> m_DisableSource;
};

} // namespace Engine

#include "engine/GameObject.h"
