/*
 * Answers scene queries and requests scene changes on top of the World singleton, which holds the
 * scene list, the builders and the active scene. LoadScene builds at once, while the async calls
 * append a request and return an operation that World completes when it polls its pending lists.
 * Returned Scene pointers are borrowed and die with the unloaded scene.
 */
#include "engine/Scene.h"

#include "World.h"
#include "engine/Log.h"

#include <algorithm>

namespace Engine
{

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    roots.reserve(m_Roots.size());
    for (const auto& root : m_Roots)
        roots.push_back(root.get());
    return roots;
}

void SceneManager::RegisterScene(std::string _name, SceneBuilder _builder)
{
    World::Get().builders[std::move(_name)] = std::move(_builder);
}

bool SceneManager::IsRegistered(const std::string& _name)
{
    return World::Get().builders.contains(_name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& _name)
{
    // Unknown names are refused here, whereas LoadScene hands the name straight to BuildScene,
    // which adds an empty scene when no builder matches.
    if (!IsRegistered(_name))
    {
        Debug::LogError("Scene '" + _name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    World::Get().pendingLoads.push_back({operation, _name});
    return operation;
}

Scene* SceneManager::LoadScene(const std::string& _name)
{
    return &World::Get().BuildScene(_name);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& _name)
{
    Scene* scene = GetSceneByName(_name);
    if (scene == nullptr)
        return nullptr;
    auto& unloads = World::Get().pendingUnloads;
    auto operation = std::make_shared<AsyncOperation>();
    // A repeated request shares the first operation, so the scene is queued for unloading once.
    auto existing = std::find_if(unloads.begin(), unloads.end(), [&](auto& _u) { return _u.scene == scene; });
    if (existing != unloads.end())
        return existing->operation;
    unloads.push_back({operation, scene});
    return operation;
}

Scene* SceneManager::GetActiveScene()
{
    return World::Get().activeScene;
}

bool SceneManager::SetActiveScene(Scene* _scene)
{
    if (_scene == nullptr || !_scene->isLoaded())
        return false;
    World::Get().activeScene = _scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& _name)
{
    // Names need not be unique: the earliest loaded match wins. A scene being unloaded has
    // m_Loaded false and is not found.
    for (auto& scene : World::Get().scenes)
        if (scene->m_Name == _name && scene->m_Loaded)
            return scene.get();
    return nullptr;
}

int SceneManager::sceneCount()
{
    return static_cast<int>(World::Get().scenes.size());
}

Scene* SceneManager::GetSceneAt(int _index)
{
    auto& scenes = World::Get().scenes;
    if (_index < 0 || _index >= static_cast<int>(scenes.size()))
        return nullptr;
    return scenes[static_cast<std::size_t>(_index)].get();
}

} // namespace Engine
