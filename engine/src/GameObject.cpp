/*
 * Builds, clones, moves and destroys the objects of the scene tree. A parent owns its children
 * through unique pointers, a scene owns its roots, and templates sit in a separate store outside
 * any scene. Structural changes are made here first and then reported to World, which handles
 * activation and notifications. Cloning copies a whole subtree inside a World batch, then
 * redirects references within it to the copies before the batch ends.
 */
#include "engine/GameObject.h"

#include "World.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace Engine
{
namespace
{

std::array<std::string, Layers::kCount>& LayerNames()
{
    static std::array<std::string, Layers::kCount> names = []
    {
        std::array<std::string, Layers::kCount> n;
        n[Layers::Default] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::Ground] = "Ground";
        return n;
    }();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view _name)
{
    // Unnamed slots are skipped, so an empty name finds nothing. When two layers share a name, the
    // lower index wins.
    const auto& names = LayerNames();
    for (int i = 0; i < kCount; ++i)
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == _name)
            return i;
    return -1;
}

std::string_view Layers::LayerToName(int _layer)
{
    if (_layer < 0 || _layer >= kCount)
        return {};
    // The view points into the stored name, so renaming this layer makes it invalid.
    return LayerNames()[static_cast<std::size_t>(_layer)];
}

void Layers::SetLayerName(int _layer, std::string _name)
{
    if (_layer >= 0 && _layer < kCount)
        LayerNames()[static_cast<std::size_t>(_layer)] = std::move(_name);
}

// ---------------------------------------------------------------- creation

GameObject::GameObject(std::string _name) : m_Transform(*this)
{
    name = std::move(_name);
}

GameObject::~GameObject()
{
    // Children and components go first; they were already detached from the world when destroyed.
    m_Children.clear();
    m_Components.clear();
}

GameObject* GameObject::Create(std::string _name, GameObject* _parent)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(_name)));
    GameObject* raw = object.get();
    // A null or destroyed parent makes the new object a root in World's target scene instead of
    // failing.
    if (_parent != nullptr && !_parent->m_Destroyed)
    {
        object->m_Parent = _parent;
        object->m_Scene = _parent->m_Scene;
        // The flag is copied down at creation, which lets Destroy recognise a child of a template
        // without walking up.
        object->m_Template = _parent->IsTemplate();
        _parent->m_Children.push_back(std::move(object));
        World::Get().NotifyChildrenChanged(_parent);
    }
    else
    {
        World::Get().AddRoot(*World::Get().TargetSceneForNewRoot(), std::move(object));
    }
    return raw;
}

GameObject* GameObject::CreateTemplate(std::string _name)
{
    // Templates are owned by a process-wide store and never destroyed before exit.
    static std::vector<std::unique_ptr<GameObject>> store;
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(_name)));
    object->m_Template = true;
    store.push_back(std::move(object));
    // The pointer stays valid as the store grows, because the vector moves only the unique
    // pointers, not the objects.
    return store.back().get();
}

bool GameObject::IsTemplate() const
{
    // The root decides, so an object later placed under a template counts as one too.
    const GameObject* root = this;
    while (root->m_Parent != nullptr)
        root = root->m_Parent;
    return root->m_Template;
}

Scene* GameObject::scene() const
{
    // Destroyed objects report no scene, although the stored pointer is kept.
    return m_Destroyed ? nullptr : m_Scene;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> _component, Component::CloneFn _clone,
                                       std::uint8_t _hooks)
{
    Component* raw = _component.get();
    // The back pointer, clone function and hook flags must be set before World hears of the
    // component below.
    raw->m_GameObject = this;
    raw->m_Clone = _clone;
    raw->m_Hooks = _hooks;
    if (raw->name.empty())
        raw->name = name;
    m_Components.push_back(std::move(_component));
    World::Get().OnComponentAttached(*raw);
    return raw;
}

// ---------------------------------------------------------------- instantiation

Component* GameObject::CloneComponentFrom(const Component& _original, std::vector<ObjectId*>& _handles)
{
    // A component without a clone function cannot be copied; the caller logs that and carries on.
    if (_original.m_Clone == nullptr)
        return nullptr;
    std::unique_ptr<Component> copy = _original.m_Clone(_original, _handles);
    if (copy == nullptr)
        return nullptr;
    // The copy gets the same clone function and hooks, so it can be cloned in turn.
    return AttachComponent(std::move(copy), _original.m_Clone, _original.m_Hooks);
}

void GameObject::CloneInto(const GameObject& _original, CloneMap& _map, std::vector<Component*>& _components,
                           std::vector<ObjectId*>& _handles)
{
    // Records original to copy for objects here and for components below; CloneAndPlace uses the
    // pairs to redirect references once the whole subtree exists.
    _map[&_original] = this;
    SetActive(_original.activeSelf());
    SetLayer(_original.layer());
    m_Transform.localPosition = _original.m_Transform.localPosition;
    m_Transform.localRotation = _original.m_Transform.localRotation;
    m_Transform.localScale = _original.m_Transform.localScale;
    for (const auto& component : _original.m_Components)
    {
        Component* copy = CloneComponentFrom(*component, _handles);
        if (copy == nullptr)
        {
            // Applied to a reference, typeid names the component's actual class rather than the
            // base class.
            const Component& original = *component;
            Debug::LogError("Cannot clone component " + std::string(typeid(original).name()) + " of " +
                            _original.name + ": it is not copyable");
            // The clone goes on without this component. It gets no map entry, so copied ids that
            // refer to it keep pointing at the original.
            continue;
        }
        _map[component.get()] = copy;
        _components.push_back(copy);
    }
    // Each child is attached before it is filled, so its scene and template state already come
    // from the new parent.
    for (const auto& child : _original.m_Children)
        Create(child->name, this)->CloneInto(*child, _map, _components, _handles);
}

GameObject* GameObject::CloneAndPlace(const GameObject& _original, GameObject* _parent,
                                      const std::function<void(Transform&)>& _place)
{
    World& world = World::Get();
    CloneMap map;
    std::vector<Component*> components;
    std::vector<ObjectId*> handles;
    // Opened before anything is created, so the hooks of the new components wait until the tree is
    // complete, placed and relinked.
    world.BeginBatch(nullptr);
    GameObject* clone = Create(_original.name, _parent);
    clone->CloneInto(_original, map, components, handles);
    // Placed before EndBatch, so the first hooks already see the final pose.
    if (_place)
        _place(clone->m_Transform);
    // The components are alive and unhooked until EndBatch: the copied ids are still where they were kept.
    for (ObjectId* id : handles)
        if (const auto it = map.find(ResolveObject(*id)); it != map.end())
            *id = it->second->GetObjectId();
    // An earlier OnCloned may have destroyed a later component, hence the check.
    for (Component* c : components)
        if (c->IsAlive())
            c->OnCloned(map);
    // Hooks run by EndBatch may destroy the clone, so it is looked up again through a handle
    // rather than returned as a raw pointer.
    Handle<GameObject> handle(clone);
    world.EndBatch();
    return handle.Get();
}

GameObject* GameObject::Instantiate(const GameObject& _original)
{
    // The clone becomes a root, where local and world pose are the same, so the original's world
    // pose is written to the local fields. Scale is copied as the local value, without the scale
    // of the original's parents.
    const Vector3 position = _original.m_Transform.position();
    const Quaternion rotation = _original.m_Transform.rotation();
    return CloneAndPlace(_original, nullptr,
                         [&](Transform& _t)
                         {
                             _t.localPosition = position;
                             _t.localRotation = rotation;
                         });
}

GameObject* GameObject::Instantiate(const GameObject& _original, Vector3 _position, Quaternion _rotation)
{
    return CloneAndPlace(_original, nullptr,
                         [&](Transform& _t)
                         {
                             _t.localPosition = _position;
                             _t.localRotation = _rotation;
                         });
}

GameObject* GameObject::Instantiate(const GameObject& _original, GameObject* _parent)
{
    // With no placement step, the clone keeps the original's local pose, now measured from the new
    // parent.
    return CloneAndPlace(_original, _parent, nullptr);
}

GameObject* GameObject::InstantiateLocal(const GameObject& _original, GameObject* _parent,
                                         Vector3 _localPosition, Quaternion _localRotation)
{
    return CloneAndPlace(_original, _parent,
                         [&](Transform& _t)
                         {
                             _t.localPosition = _localPosition;
                             _t.localRotation = _localRotation;
                         });
}

GameObject* GameObject::Instantiate(const GameObject& _original, Vector3 _position, Quaternion _rotation,
                                    GameObject* _parent)
{
    // The pose is given in world space, so it goes through the setters, which take the parent into
    // account.
    return CloneAndPlace(_original, _parent,
                         [&](Transform& _t)
                         {
                             _t.SetPosition(_position);
                             _t.SetRotation(_rotation);
                         });
}

// ---------------------------------------------------------------- destruction

void GameObject::Destroy(Object* _object, float _delaySeconds)
{
    // Null and already destroyed objects are ignored, so destroying something twice has no further
    // effect.
    if (_object == nullptr || !_object->IsAlive())
        return;
    World& world = World::Get();
    if (_delaySeconds > 0.0f)
    {
        // Converted in double and cut to whole units: 0.5 s becomes 30000 units.
        world.DestroyLater(*_object,
                           static_cast<TimeUnits>(static_cast<double>(_delaySeconds) * kUnitsPerSecond));
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(_object))
    {
        // This also covers children created under a template, which carry the flag themselves.
        if (go->m_Template)
        {
            Debug::LogError("Templates cannot be destroyed: " + go->name);
            return;
        }
        world.DestroyObject(*go);
    }
    else if (auto* component = dynamic_cast<Component*>(_object))
    {
        world.DestroyComponent(*component);
    }
}

// ---------------------------------------------------------------- activation and hierarchy

bool GameObject::activeInHierarchy() const
{
    if (m_Template)
        return false;
    // One inactive or template ancestor is enough to make the object inactive, whatever its own
    // setting.
    for (const GameObject* go = this; go != nullptr; go = go->m_Parent)
        if (!go->m_ActiveSelf || go->m_Template)
            return false;
    return !m_Destroyed;
}

void GameObject::SetActive(bool _active)
{
    if (m_ActiveSelf == _active)
        return;
    m_ActiveSelf = _active;
    // A template just stores the setting, which CloneInto later copies to its clones.
    if (!m_Destroyed && !IsTemplate())
        World::Get().RefreshActivation(*this);
}

void GameObject::SetLayer(int _layer)
{
    // An index out of range leaves the layer as it was; children are not changed.
    if (_layer >= 0 && _layer < Layers::kCount)
        m_Layer = _layer;
}

void GameObject::SetParent(GameObject* _parent, bool _worldPositionStays)
{
    if (_parent == m_Parent || m_Destroyed || _parent == this)
        return;
    // Walks up from the new parent. Meeting this object there would mean a ring of objects owning
    // each other, cut off from the scene.
    for (GameObject* p = _parent; p != nullptr; p = p->m_Parent)
        if (p == this)
        {
            Debug::LogError("Cannot parent " + name + " under its own descendant");
            return;
        }
    // Read before detaching, since the world pose depends on the old parent.
    const Vector3 worldPosition = m_Transform.position();
    const Quaternion worldRotation = m_Transform.rotation();
    World& world = World::Get();
    GameObject* oldParent = m_Parent;
    // Ownership is held here between the two parents; dropping it would free this object in the
    // middle of its own method.
    std::unique_ptr<GameObject> owned = world.DetachFromParent(*this);
    if (owned == nullptr)
        return;
    if (_parent != nullptr)
    {
        m_Parent = _parent;
        SetSceneRecursive(_parent->m_Scene);
        _parent->m_Children.push_back(std::move(owned));
    }
    else
    {
        // An object leaving its parent stays in its current scene; the target scene is used when
        // it has none.
        Scene* target = m_Scene != nullptr ? m_Scene : world.TargetSceneForNewRoot();
        world.AddRoot(*target, std::move(owned));
        SetSceneRecursive(target);
    }
    // Position and rotation are kept, scale is not. With unrotated, unscaled parents, a child at
    // local x 1 under a parent at x 10 sits at 11; moved under a parent at x 4 it gets local x 7.
    // Without this step it would keep local x 1 and land at 5.
    if (_worldPositionStays)
    {
        m_Transform.SetPosition(worldPosition);
        m_Transform.SetRotation(worldRotation);
    }
    // Activation and notifications come last, so whatever reacts to them finds the new parent,
    // scene and pose in place.
    world.RefreshActivation(*this);
    world.NotifyChildrenChanged(oldParent);
    world.NotifyChildrenChanged(_parent);
    world.NotifyParentChanged(*this);
}

void GameObject::SetSceneRecursive(Scene* _scene)
{
    // Each object stores its own scene pointer, so a move must update the whole subtree.
    m_Scene = _scene;
    for (auto& child : m_Children)
        child->SetSceneRecursive(_scene);
}

GameObject* GameObject::GetChild(int _index) const
{
    if (_index < 0 || _index >= childCount())
        return nullptr;
    return m_Children[static_cast<std::size_t>(_index)].get();
}

GameObject* GameObject::FindChild(std::string_view _name) const
{
    // Looks at direct children only; the first in sibling order wins when names repeat.
    for (const auto& child : m_Children)
        if (child->name == _name)
            return child.get();
    return nullptr;
}

int GameObject::GetSiblingIndex() const
{
    // Roots are searched among their scene's roots. With neither parent nor scene, as for a
    // template, the search finds nothing and the result is 0.
    const auto& list =
        m_Parent != nullptr ? m_Parent->m_Children : (m_Scene != nullptr ? m_Scene->m_Roots : m_Children);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int _index)
{
    auto* list =
        m_Parent != nullptr ? &m_Parent->m_Children : (m_Scene != nullptr ? &m_Scene->m_Roots : nullptr);
    if (list == nullptr)
        return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it == list->end())
        return;
    // Taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    // Clamped to the list without this object, so the index is its final place and a large one
    // means last. Moving A to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
    const auto index = static_cast<std::size_t>(std::clamp(_index, 0, static_cast<int>(list->size())));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    World::Get().NotifyChildrenChanged(m_Parent);
}

} // namespace Engine
