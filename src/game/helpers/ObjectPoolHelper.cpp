/*
 * Keeps queues of switched-off instances keyed by the address of their template, so that objects
 * can be reused. FillThePool has to run first, since it is what creates the queues; GetFromPool
 * then takes from the front and ReturnToPool adds to the back. A caller must return an object with
 * the template it was drawn by, as nothing here compares the two.
 */
#include "game/helpers/ObjectPoolHelper.h"

#include <engine/Log.h>

#include <string>

namespace QF::Game::Scripts::Helpers
{

void ObjectPoolHelper::FillThePool()
{
    poolDictionary.clear();
    for (const PoolItem& item : poolItems)
    {
        // A template that is gone gets no queue, so it adds no key to the dictionary.
        const Engine::GameObject* original = item.Template.Get();
        if (original == nullptr)
            continue;
        std::deque<Engine::Handle<Engine::GameObject>> queue;
        // An InitialSize of 0 still leaves an empty queue, which counts as a pool: GetFromPool
        // then makes instances and logs no error.
        for (int i = 0; i < item.InitialSize; ++i)
        {
            Engine::GameObject* instance = Engine::GameObject::Instantiate(*original, &gameObject());
            instance->SetActive(false);
            queue.emplace_back(instance);
        }
        poolDictionary[original] = std::move(queue);
    }
}

Engine::GameObject* ObjectPoolHelper::GetFromPool(const Engine::GameObject& _template)
{
    const auto pool = poolDictionary.find(&_template);
    if (pool == poolDictionary.end())
    {
        Engine::Debug::LogError(std::string(kNoPoolError) + _template.name);
        return nullptr;
    }
    auto& queue = pool->second;
    // Instances destroyed by someone else while pooled are skipped.
    while (!queue.empty())
    {
        Engine::GameObject* instance = queue.front().Get();
        queue.pop_front();
        if (instance != nullptr)
        {
            instance->SetActive(true);
            return instance;
        }
    }
    // The new instance enters the queue only through ReturnToPool, so a pool grows to its peak
    // use: with 10 pooled and 12 handed out at once, 12 wait after all return.
    return Engine::GameObject::Instantiate(_template, &gameObject());
}

void ObjectPoolHelper::ReturnToPool(Engine::GameObject& _object, const Engine::GameObject& _template)
{
    const auto pool = poolDictionary.find(&_template);
    if (pool == poolDictionary.end())
    {
        Engine::Debug::LogError(std::string(kNoPoolError) + _template.name);
        Engine::GameObject::Destroy(&_object);
        return;
    }
    _object.SetActive(false);
    _object.SetParent(&gameObject());
    pool->second.emplace_back(&_object);
}

int ObjectPoolHelper::PooledCount(const Engine::GameObject& _template) const
{
    const auto pool = poolDictionary.find(&_template);
    // Handles to destroyed instances are counted too, until GetFromPool reaches and drops them.
    return pool == poolDictionary.end() ? -1 : static_cast<int>(pool->second.size());
}

} // namespace QF::Game::Scripts::Helpers
