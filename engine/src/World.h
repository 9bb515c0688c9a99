/*
 * Holds one shared World, reached through Get(), that owns the scenes and keeps a flat list of raw
 * component pointers beside them. Frame walks go through that list by index and call back into
 * component code, which may attach or destroy components meanwhile. Null slots and the separate
 * owning lists for dead objects and components let removal from the list and freeing of memory be
 * separate steps.
 */
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// The engine's object world: loaded scenes, the component lists the frame loop walks, and the lifecycle
// bookkeeping. Internal to the engine library.
class World
{
public:
    static World& Get();

    // ---- lifecycle
    void OnComponentAttached(Component& _component);
    void RefreshActivation(GameObject& _root);
    void RefreshComponent(Component& _component);
    void DestroyObject(GameObject& _object);
    void DestroyComponent(Component& _component);
    void DestroyLater(Object& _object, TimeUnits _delay);
    void NotifyChildrenChanged(GameObject* _parent);
    void NotifyParentChanged(GameObject& _object);

    // Hooks of components attached inside a batch run when the outermost batch ends.
    void BeginBatch(Scene* _buildTarget);
    void EndBatch();

    // ---- scenes
    Scene* TargetSceneForNewRoot();
    Scene& BuildScene(const std::string& _name);
    void AddRoot(Scene& _scene, std::unique_ptr<GameObject> _object);
    std::unique_ptr<GameObject> DetachFromParent(GameObject& _object);
    void UnloadScene(Scene& _scene);

    std::map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;

    struct PendingLoad
    {
        std::shared_ptr<AsyncOperation> operation;
        std::string name;
    };
    struct PendingUnload
    {
        std::shared_ptr<AsyncOperation> operation;
        // Non-owning; the scene itself is held by a unique_ptr in `scenes`, so this pointer must
        // not outlive that entry.
        Scene* scene;
    };
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;

    // ---- frame steps
    void RunDelayedDestroys();
    void PollSceneOperations();
    void RunPendingStarts();
    void RunFrameHooks();
    void RunLateFrameHooks();
    void RunFixedStepHooks();
    void ReleaseDestroyed();
    template <class Fn> void ForEachActiveComponent(Fn&& _fn);

    // Destroys every scene and forgets every builder (shutdown and tests).
    void Reset();

    std::size_t ComponentCount() const { return m_LiveComponents; }

private:
    void RunCreate(Component& _component);
    void Enable(Component& _component);
    void Disable(Component& _component);
    void RemoveFromList(Component& _component);
    void CompactList();
    void CollectPreOrder(GameObject& _object, std::vector<GameObject*>& _out);

    std::vector<Component*> m_Components; // creation order; nullptr once destroyed
    // Kept apart from m_Components.size(), which also counts null slots: five slots with two
    // nulled hold three live components.
    std::size_t m_LiveComponents = 0;
    std::vector<Handle<Component>> m_PendingStarts;
    std::vector<std::unique_ptr<GameObject>> m_DeadObjects;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
    struct DelayedDestroy
    {
        TimeUnits due;
        // An id rather than a pointer, so an entry does not dangle if its object goes away before
        // it is due.
        ObjectId id;
    };
    std::vector<DelayedDestroy> m_DelayedDestroys;
    int m_BatchDepth = 0;
    std::vector<Scene*> m_BuildTargets;
    std::vector<Handle<Component>> m_Batch;
    int m_NextLoadOrder = 0;
    TimeUnits m_FixedAccumulator = 0;
};

template <class Fn> void World::ForEachActiveComponent(Fn&& _fn)
{
    // The size is read once, so components appended by a callback wait for the next walk: with
    // three entries, a fourth added midway is not visited. Indexing survives a reallocation by
    // such an append, but the list must not shrink during the walk, as `count` would then run past
    // its end.
    const std::size_t count = m_Components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = m_Components[i];
        // Tested just before each call, so a component that an earlier callback disabled or
        // destroyed is skipped in this same walk.
        if (c != nullptr && c->m_EnabledHookDone && !c->m_Destroyed)
            _fn(*c);
    }
}

} // namespace Engine
