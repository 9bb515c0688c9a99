/*
 * Holds the scenes and drives components through creation, enabling, start, frame hooks and
 * destruction. An attached component enters one flat list and is created at once or, during a
 * batch, when the outermost batch ends. Enabling it queues its start for RunPendingStarts.
 * Destruction runs the hooks immediately but parks the objects in dead lists until
 * ReleaseDestroyed, so code further up the call stack can still finish with them. Because hooks
 * may create and destroy objects, many passes work on handles or on lists moved out beforehand.
 */
#include "World.h"

#include "engine/Log.h"

#include <algorithm>

namespace Engine
{

World& World::Get()
{
    static World world;
    return world;
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component& _component)
{
    // Components of templates stay out of the list and are not created, so they receive no hooks.
    if (_component.gameObject().IsTemplate())
        return;
    _component.m_ListIndex = m_Components.size();
    m_Components.push_back(&_component);
    ++m_LiveComponents;
    // The batch keeps handles, as a component may be destroyed before the batch ends.
    if (m_BatchDepth > 0)
        m_Batch.emplace_back(&_component);
    else
        RunCreate(_component);
}

void World::RunCreate(Component& _component)
{
    if (_component.m_Created || _component.m_Destroyed)
        return;
    // Set before the hook, so a nested call cannot create the component twice. The hook may also
    // destroy it, hence the check afterwards.
    _component.m_Created = true;
    _component.OnCreated();
    if (_component.IsAlive())
        RefreshComponent(_component);
}

// Compares the wanted state with the one last announced and calls a hook only when they differ, so
// repeated calls do no harm. Before creation it does nothing, and RunCreate calls it once
// OnCreated has run.
void World::RefreshComponent(Component& _component)
{
    if (!_component.m_Created || _component.m_Destroyed)
        return;
    const bool shouldBeEnabled = _component.isActiveAndEnabled();
    if (shouldBeEnabled && !_component.m_EnabledHookDone)
        Enable(_component);
    else if (!shouldBeEnabled && _component.m_EnabledHookDone)
        Disable(_component);
}

void World::Enable(Component& _component)
{
    // Set first, so a refresh triggered from OnEnabled does not enable the component again.
    _component.m_EnabledHookDone = true;
    _component.BeginEnabledPeriod();
    // A component switched off and on before its start is still queued once.
    if (!_component.m_Started && !_component.m_StartQueued)
    {
        _component.m_StartQueued = true;
        m_PendingStarts.emplace_back(&_component);
    }
    _component.OnEnabled();
}

void World::Disable(Component& _component)
{
    _component.m_EnabledHookDone = false;
    _component.EndEnabledPeriod();
    // Routines end before OnDisabled runs, while the connections are cleared after it.
    _component.StopAllRoutines();
    _component.OnDisabled();
    _component.m_Connections.Clear();
}

void World::RemoveFromList(Component& _component)
{
    const std::size_t i = _component.m_ListIndex;
    // Components that were never listed, or are already removed, fail this check.
    if (i < m_Components.size() && m_Components[i] == &_component)
    {
        // Nulled and not erased, so the other list indices stay valid until CompactList closes the
        // gaps.
        m_Components[i] = nullptr;
        --m_LiveComponents;
    }
}

void World::CompactList()
{
    std::erase(m_Components, nullptr);
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        m_Components[i]->m_ListIndex = i;
}

// Lists parents before their children, which gives the hooks their hierarchy order.
void World::CollectPreOrder(GameObject& _object, std::vector<GameObject*>& _out)
{
    _out.push_back(&_object);
    for (auto& child : _object.m_Children)
        CollectPreOrder(*child, _out);
}

void World::RefreshActivation(GameObject& _root)
{
    // Work on handles: a hook may destroy objects of the same subtree.
    std::vector<GameObject*> objects;
    CollectPreOrder(_root, objects);
    std::vector<Handle<Component>> components;
    for (GameObject* go : objects)
        for (auto& c : go->m_Components)
            components.emplace_back(c.get());
    for (auto& handle : components)
        if (Component* c = handle.Get())
            RefreshComponent(*c);
}

void World::DestroyObject(GameObject& _object)
{
    if (_object.m_Destroyed)
        return;
    std::vector<GameObject*> objects;
    CollectPreOrder(_object, objects);
    // The whole subtree is marked before any hook runs, so a hook that destroys one of these
    // objects again returns early.
    for (GameObject* go : objects)
        go->m_Destroyed = true;

    std::vector<Component*> components;
    for (GameObject* go : objects)
        for (auto& c : go->m_Components)
            components.push_back(c.get());
    // Every OnDisabled of the subtree, then every OnDestroyed, both in hierarchy order.
    for (Component* c : components)
        if (c->m_EnabledHookDone)
            Disable(*c);
    for (Component* c : components)
    {
        c->m_Destroyed = true;
        // A component still waiting in a batch never had OnCreated, so it gets no OnDestroyed.
        if (c->m_Created)
            c->OnDestroyed();
    }
    for (Component* c : components)
    {
        // Needed although Disable stops routines too: disabled components skipped that step, and
        // the hooks may have started new ones.
        c->StopAllRoutines();
        c->CancelDestroyToken();
        c->DisposeDisableToken();
        RemoveFromList(*c);
        c->Unregister();
    }
    for (GameObject* go : objects)
        go->Unregister();

    // Read now, because DetachFromParent clears m_Parent.
    GameObject* parent = _object.m_Parent;
    if (auto owned = DetachFromParent(_object))
        m_DeadObjects.push_back(std::move(owned));
    NotifyChildrenChanged(parent);
}

void World::DestroyComponent(Component& _component)
{
    if (_component.m_Destroyed)
        return;
    if (_component.m_EnabledHookDone)
        Disable(_component);
    _component.m_Destroyed = true;
    if (_component.m_Created)
        _component.OnDestroyed();
    _component.StopAllRoutines();
    _component.CancelDestroyToken();
    _component.DisposeDisableToken();
    RemoveFromList(_component);
    _component.Unregister();
    auto& list = _component.gameObject().m_Components;
    auto owned = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &_component; });
    if (owned != list.end())
    {
        // Ownership moves to the dead list, since the call may come from a method of this very
        // component.
        m_DeadComponents.push_back(std::move(*owned));
        list.erase(owned);
    }
}

void World::DestroyLater(Object& _object, TimeUnits _delay)
{
    // Stores an id and not a pointer, as the object may be gone before the delay ends.
    m_DelayedDestroys.push_back({Time::GameUnits() + _delay, _object.GetObjectId()});
}

void World::NotifyChildrenChanged(GameObject* _parent)
{
    if (_parent == nullptr || _parent->m_Destroyed)
        return;
    std::vector<Handle<Component>> components;
    for (auto& c : _parent->m_Components)
        components.emplace_back(c.get());
    for (auto& handle : components)
        if (Component* c = handle.Get(); c != nullptr && c->m_EnabledHookDone)
            c->OnChildrenChanged();
}

void World::NotifyParentChanged(GameObject& _object)
{
    std::vector<GameObject*> objects;
    CollectPreOrder(_object, objects);
    std::vector<Handle<Component>> components;
    for (GameObject* go : objects)
        for (auto& c : go->m_Components)
            components.emplace_back(c.get());
    for (auto& handle : components)
        if (Component* c = handle.Get(); c != nullptr && c->m_EnabledHookDone)
            c->OnParentChanged();
}

void World::BeginBatch(Scene* _buildTarget)
{
    ++m_BatchDepth;
    // A null target is pushed as well, so EndBatch can pop one entry per call;
    // TargetSceneForNewRoot skips nulls.
    m_BuildTargets.push_back(_buildTarget);
}

void World::EndBatch()
{
    m_BuildTargets.pop_back();
    if (--m_BatchDepth > 0)
        return;
    // Moved out because OnCreated may attach more components. The depth is 0 by now, so those are
    // created straight away.
    auto batch = std::move(m_Batch);
    m_Batch.clear();
    for (auto& handle : batch)
        if (Component* c = handle.Get())
            RunCreate(*c);
}

// ---------------------------------------------------------------- scenes

Scene* World::TargetSceneForNewRoot()
{
    // The innermost target wins, so roots made while a nested scene is being built go to that
    // scene.
    for (auto it = m_BuildTargets.rbegin(); it != m_BuildTargets.rend(); ++it)
        if (*it != nullptr)
            return *it;
    if (activeScene == nullptr)
    {
        // Objects made before any scene exists go to an empty scene of their own.
        activeScene = &BuildScene("Default");
    }
    return activeScene;
}

Scene& World::BuildScene(const std::string& _name)
{
    auto scene = std::make_unique<Scene>();
    scene->m_Name = _name;
    scene->m_LoadOrder = m_NextLoadOrder++;
    scene->m_Loaded = true;
    // Scenes are held by pointer, so this reference survives when a builder adds scenes and the
    // vector grows.
    Scene& ref = *scene;
    scenes.push_back(std::move(scene));
    if (activeScene == nullptr)
        activeScene = &ref;

    auto builder = builders.find(_name);
    if (builder != builders.end())
    {
        // Copy: a builder may register further scenes.
        SceneBuilder build = builder->second;
        // The batch holds creation back until the builder is done, so each OnCreated sees the
        // scene fully built.
        BeginBatch(&ref);
        build(ref);
        EndBatch();
    }
    return ref;
}

void World::AddRoot(Scene& _scene, std::unique_ptr<GameObject> _object)
{
    _object->m_Parent = nullptr;
    _object->m_Scene = &_scene;
    _scene.m_Roots.push_back(std::move(_object));
}

std::unique_ptr<GameObject> World::DetachFromParent(GameObject& _object)
{
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (_object.m_Parent != nullptr)
        list = &_object.m_Parent->m_Children;
    else if (_object.m_Scene != nullptr)
        list = &_object.m_Scene->m_Roots;
    if (list == nullptr)
        return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &_object; });
    if (it == list->end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    _object.m_Parent = nullptr;
    return owned;
}

void World::UnloadScene(Scene& _scene)
{
    // Cleared first, so destroy hooks no longer find this scene by name.
    _scene.m_Loaded = false;
    // The last root is read afresh each time, because DestroyObject removes it and hooks may
    // change the others.
    while (!_scene.m_Roots.empty())
        DestroyObject(*_scene.m_Roots.back());
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& p) { return p.get() == &_scene; });
    if (it == scenes.end())
        return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    // The earliest remaining scene takes over, or none if this was the last.
    if (activeScene == owned.get())
        activeScene = scenes.empty() ? nullptr : scenes.front().get();
}

// ---------------------------------------------------------------- frame steps

void World::RunDelayedDestroys()
{
    if (m_DelayedDestroys.empty())
        return;
    const TimeUnits now = Time::GameUnits();
    // Gathered first, so destruction starts after erase_if has finished rearranging the list.
    std::vector<ObjectId> due;
    std::erase_if(m_DelayedDestroys,
                  [&](const DelayedDestroy& _d)
                  {
                      if (_d.due > now)
                          return false;
                      due.push_back(_d.id);
                      return true;
                  });
    for (ObjectId id : due)
        if (Object* object = ResolveObject(id))
            GameObject::Destroy(object);
}

namespace
{
// From 0, progress goes to 0.45 and then 0.9, so a scene is built on the second poll at the
// earliest.
constexpr float kLoadProgressPerFrame = 0.45f;
constexpr float kActivationProgress = 0.9f;
} // namespace

void World::PollSceneOperations()
{
    // Moved out, so loads requested by a builder wait for the next poll.
    auto loads = std::move(pendingLoads);
    pendingLoads.clear();
    for (auto& load : loads)
    {
        AsyncOperation& op = *load.operation;
        op.m_Progress = std::min(kActivationProgress, op.m_Progress + kLoadProgressPerFrame);
        if (op.m_Progress >= kActivationProgress && op.allowSceneActivation)
        {
            BuildScene(load.name);
            op.m_Progress = 1.0f;
            op.m_Done = true;
        }
        else
        {
            // With activation held back, the operation stays at 0.9 and is polled again.
            pendingLoads.push_back(std::move(load));
        }
    }
    // Unloads follow loads, so a scene and its replacement can be requested together without
    // activeScene becoming null in between.
    auto unloads = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (auto& unload : unloads)
    {
        UnloadScene(*unload.scene);
        unload.operation->m_Progress = 1.0f;
        unload.operation->m_Done = true;
    }
}

void World::RunPendingStarts()
{
    if (m_PendingStarts.empty())
        return;
    // Components enabled by a start hook are queued for the next call.
    auto starts = std::move(m_PendingStarts);
    m_PendingStarts.clear();
    for (auto& handle : starts)
    {
        Component* c = handle.Get();
        if (c == nullptr)
            continue;
        c->m_StartQueued = false;
        if (c->m_Started || !c->m_EnabledHookDone)
            continue; // queued again when it is next enabled
        c->m_Started = true;
        c->OnStarted();
    }
}

void World::RunFrameHooks()
{
    ForEachActiveComponent(
        [](Component& _c)
        {
            // A component enabled after this frame's starts gets no OnFrame until OnStarted has
            // run.
            if (_c.m_Started && (_c.m_Hooks & Component::HookFrame) != 0)
                _c.OnFrame();
        });
}

void World::RunLateFrameHooks()
{
    ForEachActiveComponent(
        [](Component& _c)
        {
            if (_c.m_Started && (_c.m_Hooks & Component::HookLateFrame) != 0)
                _c.OnLateFrame();
        });
}

void World::RunFixedStepHooks()
{
    m_FixedAccumulator += Time::DeltaUnits();
    // The remainder carries over. If a step were 20 units and frames 30, the first frame would run
    // one step and keep 10, and the second would run two and keep 0.
    while (m_FixedAccumulator >= Time::kFixedStepUnits)
    {
        m_FixedAccumulator -= Time::kFixedStepUnits;
        ForEachActiveComponent(
            [](Component& _c)
            {
                if (_c.m_Started && (_c.m_Hooks & Component::HookFixedStep) != 0)
                    _c.OnFixedStep();
            });
    }
}

void World::ReleaseDestroyed()
{
    m_DeadComponents.clear();
    // Releasing may destroy more (component destructors); loop until quiet.
    while (!m_DeadObjects.empty())
    {
        auto dead = std::move(m_DeadObjects);
        m_DeadObjects.clear();
        dead.clear();
    }
    // Compacts when more than half the slots are null: with 100 slots, at 49 live components but
    // not at 50.
    if (m_LiveComponents * 2 < m_Components.size())
        CompactList();
}

void World::Reset()
{
    while (!scenes.empty())
        UnloadScene(*scenes.back());
    // Cleared after the scenes, since destroy hooks may have queued new work.
    pendingLoads.clear();
    pendingUnloads.clear();
    builders.clear();
    activeScene = nullptr;
    m_PendingStarts.clear();
    m_DelayedDestroys.clear();
    m_Batch.clear();
    m_BuildTargets.clear();
    m_BatchDepth = 0;
    m_FixedAccumulator = 0;
    ReleaseDestroyed();
    CompactList();
}

} // namespace Engine
