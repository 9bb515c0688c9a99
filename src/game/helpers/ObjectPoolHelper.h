#pragma once

#include <engine/Component.h>
#include <engine/GameObject.h>
#include <engine/Object.h>

#include <deque>
#include <map>
#include <string_view>
#include <vector>

namespace QF::Game::Scripts::Helpers
{

// Pools of inactive instances per object template, children of the pool's own object. A pool hands out its
// oldest instance first and makes a new one (not pooled) when empty; an instance handed out belongs to the
// caller until it is returned.
class ObjectPoolHelper : public Engine::Component
{
public:
    static constexpr int kDefaultInitialSize = 10;
    static constexpr std::string_view kNoPoolError = "Bu obje için havuz bulunamadı: ";

    struct PoolItem
    {
        Engine::Handle<Engine::GameObject> Template;
        int InitialSize = kDefaultInitialSize;
    };

    // Scene settings.
    std::vector<PoolItem> poolItems;

    // New pools of InitialSize instances per item, in order (an earlier set of pools is dropped; a later item
    // of the same template replaces the queue, its instances staying as inactive children).
    void FillThePool();
    // The oldest pooled instance (activated), a new active one when the pool is empty, or none (with an
    // error) when the template has no pool.
    Engine::GameObject* GetFromPool(const Engine::GameObject& _template);
    template <class T> T* GetFromPool(const Engine::GameObject& _template)
    {
        Engine::GameObject* object = GetFromPool(_template);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // Deactivates `_object`, makes it a child of the pool and queues it. A template without a pool: an error,
    // and the object is destroyed (nothing would ever hand it out again).
    void ReturnToPool(Engine::GameObject& _object, const Engine::GameObject& _template);

    // The instances waiting in the template's pool; -1 without a pool.
    int PooledCount(const Engine::GameObject& _template) const;

private:
    std::map<const Engine::GameObject*, std::deque<Engine::Handle<Engine::GameObject>>> poolDictionary;
};

} // namespace QF::Game::Scripts::Helpers
