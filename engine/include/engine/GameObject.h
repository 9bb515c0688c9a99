#pragma once

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class Scene;

// Named layers 0..31.
class Layers
{
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Ground = 8;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view _name);
    static std::string_view LayerToName(int _layer);
    static void SetLayerName(int _layer, std::string _name);
};

// A scene object: a transform, an ordered list of children and a list of components.
//
// Destroy runs OnDisabled/OnDestroyed at once, detaches the object from its parent and scene, and makes every
// handle to it (and to its components and descendants) read none immediately; the memory itself is released
// at the end of the frame, so a hook that destroys its own object may still finish safely.
class GameObject final : public Object
{
public:
    ~GameObject() override;

    // A new object at the top of the active scene, or under `_parent`.
    static GameObject* Create(std::string _name, GameObject* _parent = nullptr);
    // An object tree that lives in no scene and receives no hooks: the original for Instantiate.
    static GameObject* CreateTemplate(std::string _name);

    // Clone at the top of the active scene with the original's own placement as world placement.
    static GameObject* Instantiate(const GameObject& _original);
    // Clone at the top of the active scene at a world position and rotation.
    static GameObject* Instantiate(const GameObject& _original, Vector3 _position, Quaternion _rotation);
    // Clone under `_parent`, keeping the original's local placement.
    static GameObject* Instantiate(const GameObject& _original, GameObject* _parent);
    // Clone under `_parent` at a local position and rotation (local zero and identity by default).
    static GameObject* InstantiateLocal(const GameObject& _original, GameObject* _parent,
                                        Vector3 _localPosition = Vector3::zero(),
                                        Quaternion _localRotation = Quaternion::identity());
    // Clone under `_parent` at a world position and rotation.
    static GameObject* Instantiate(const GameObject& _original, Vector3 _position, Quaternion _rotation,
                                   GameObject* _parent);

    // Destroys a game object (with its subtree) or a component; a delay counts game time.
    static void Destroy(Object* _object, float _delaySeconds = 0.0f);

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool _active);

    int layer() const { return m_Layer; }
    void SetLayer(int _layer);

    // The loaded scene that holds this object; nullptr for templates and destroyed objects.
    Scene* scene() const;
    bool IsTemplate() const;

    GameObject* parent() const { return m_Parent; }
    void SetParent(GameObject* _parent, bool _worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
    int childCount() const { return static_cast<int>(m_Children.size()); }
    GameObject* GetChild(int _index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int _index);
    // First direct child with this name, or nullptr.
    GameObject* FindChild(std::string_view _name) const;

    template <class T, class... Args> T* AddComponent(Args&&... _args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self, then the nearest ancestor.
    template <class T> T* GetComponentInParent(bool _includeInactive = false) const;
    // Self and descendants, depth-first pre-order (hierarchy order).
    template <class T> std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool _includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

private:
    friend class World;
    friend class Scene;
    friend class Transform;

    explicit GameObject(std::string _name);
    Component* CloneComponentFrom(const Component& _original, std::vector<ObjectId*>& _handles);
    void CloneInto(const GameObject& _original, CloneMap& _map, std::vector<Component*>& _components,
                   std::vector<ObjectId*>& _handles);
    static GameObject* CloneAndPlace(const GameObject& _original, GameObject* _parent,
                                     const std::function<void(Transform&)>& _place);
    void SetSceneRecursive(Scene* _scene);
    Component* AttachComponent(std::unique_ptr<Component> _component, Component::CloneFn _clone,
                               std::uint8_t _hooks);
    template <class T>
    static std::unique_ptr<Component> CloneComponent(const Component& _original,
                                                     std::vector<ObjectId*>& _handles);
    template <class T, class Fn> void VisitPreOrder(bool _includeInactive, Fn&& _fn) const;

    Transform m_Transform;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr; // set on roots and inherited; nullptr for templates
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    int m_Layer = Layers::Default;
    bool m_ActiveSelf = true;
    bool m_Template = false;
    bool m_Destroyed = false;
};

template <class T>
std::unique_ptr<Component> GameObject::CloneComponent(const Component& _original,
                                                      std::vector<ObjectId*>& _handles)
{
    if constexpr (std::is_copy_constructible_v<T>)
    {
        const Detail::HandleCopyLog copies;
        auto copy = std::make_unique<T>(static_cast<const T&>(_original));
        copies.KeepWithin(copy.get(), sizeof(T), _handles);
        return copy;
    }
    else
        return nullptr;
}

template <class T, class... Args> T* GameObject::AddComponent(Args&&... _args)
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(_args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), &GameObject::CloneComponent<T>, Component::HooksOf<T>());
    return raw;
}

template <class T> T* GameObject::GetComponent() const
{
    for (const auto& c : m_Components)
        if (auto* typed = ComponentCast<T>(c.get()))
            return typed;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> result;
    for (const auto& c : m_Components)
        if (auto* typed = ComponentCast<T>(c.get()))
            result.push_back(typed);
    return result;
}

template <class T> T* GameObject::GetComponentInParent(bool _includeInactive) const
{
    for (const GameObject* go = this; go != nullptr; go = go->m_Parent)
    {
        if (!_includeInactive && !go->activeInHierarchy())
            continue;
        if (T* found = go->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T, class Fn> void GameObject::VisitPreOrder(bool _includeInactive, Fn&& _fn) const
{
    if (!_includeInactive && !activeInHierarchy())
        return;
    for (const auto& c : m_Components)
        if (auto* typed = ComponentCast<T>(c.get()))
            if (!_fn(typed))
                return;
    for (const auto& child : m_Children)
        child->VisitPreOrder<T>(_includeInactive, _fn);
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool _includeInactive) const
{
    std::vector<T*> result;
    VisitPreOrder<T>(_includeInactive,
                     [&](T* _c)
                     {
                         result.push_back(_c);
                         return true;
                     });
    return result;
}

template <class T> T* GameObject::GetComponentInChildren(bool _includeInactive) const
{
    auto all = GetComponentsInChildren<T>(_includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T> T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}

template <class T> T* Component::GetComponentInParent(bool _includeInactive) const
{
    return m_GameObject->GetComponentInParent<T>(_includeInactive);
}

template <class T> std::vector<T*> Component::GetComponentsInChildren(bool _includeInactive) const
{
    return m_GameObject->GetComponentsInChildren<T>(_includeInactive);
}

} // namespace Engine
