#pragma once

#include "engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// A loaded scene: an ordered list of root objects.
class Scene
{
public:
    const std::string& name() const { return m_Name; }
    bool isLoaded() const { return m_Loaded; }
    // Order in which loaded scenes were loaded (the stable order of "first object of a type" searches).
    int loadOrder() const { return m_LoadOrder; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(m_Roots.size()); }

private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;

    std::string m_Name;
    int m_LoadOrder = 0;
    bool m_Loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

// Progress of an asynchronous scene load or unload, polled once per frame by the frame loop.
class AsyncOperation
{
public:
    float progress() const { return m_Progress; }
    bool isDone() const { return m_Done; }
    // While false, a load holds at 0.9 and the scene is not built.
    bool allowSceneActivation = true;

private:
    friend class World;
    float m_Progress = 0.0f;
    bool m_Done = false;
};

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Every scene is built by code: a builder creates its objects. While a builder runs,
// new unparented objects go to the scene being built, and no hooks run until the builder returns; then each
// component, in hierarchy order, receives OnCreated and (when active) OnEnabled.
class SceneManager
{
public:
    static void RegisterScene(std::string _name, SceneBuilder _builder);
    static bool IsRegistered(const std::string& _name);

    // Additive load. Returns nullptr for an unknown name. The scene exists once the operation is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& _name);
    // Builds a registered scene (or an empty one when no builder has that name) at once.
    static Scene* LoadScene(const std::string& _name);
    // Destroys the scene's objects; nullptr when no loaded scene has that name.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& _name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* _scene);
    static Scene* GetSceneByName(const std::string& _name);
    static int sceneCount();
    static Scene* GetSceneAt(int _index);

    // First component of type T on an active object, across loaded scenes in load order, then hierarchy
    // order.
    template <class T> static T* FindFirstActive()
    {
        for (int i = 0; i < sceneCount(); ++i)
            for (GameObject* root : GetSceneAt(i)->GetRootGameObjects())
                if (T* found = root->GetComponentInChildren<T>(false))
                    return found;
        return nullptr;
    }
};

} // namespace Engine
