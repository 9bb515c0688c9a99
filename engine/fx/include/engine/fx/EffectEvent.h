#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

// A list of listeners for the events of the effects. A listener stays subscribed while its connection object
// lives, until RemoveListener or RemoveAllListeners drops it.
template <class... Args> class EffectEvent
{
public:
    using Listener = std::function<void(Args...)>;
    using Connection = std::shared_ptr<void>;

    EffectEvent() = default;
    // Listeners belong to one object: a copied effect starts with none.
    EffectEvent(const EffectEvent&) {}
    EffectEvent& operator=(const EffectEvent&)
    {
        m_Listeners.clear();
        return *this;
    }

    [[nodiscard]] Connection AddListener(Listener _listener)
    {
        std::erase_if(m_Listeners, [](const auto& _weak) { return _weak.expired(); });
        auto owned = std::make_shared<Listener>(std::move(_listener));
        m_Listeners.push_back(owned);
        return owned;
    }

    void RemoveListener(const Connection& _connection)
    {
        std::erase_if(m_Listeners,
                      [&](const auto& _weak)
                      {
                          const auto locked = _weak.lock();
                          return !locked || locked == _connection;
                      });
    }

    void RemoveAllListeners() { m_Listeners.clear(); }

    // Listeners added during the call are not called; removed ones are skipped.
    void Invoke(Args... _args) const
    {
        const auto snapshot = m_Listeners;
        for (const auto& weak : snapshot)
            if (auto listener = weak.lock(); listener && IsListed(listener))
                (*listener)(_args...);
    }

    std::size_t ListenerCount() const
    {
        return static_cast<std::size_t>(std::count_if(m_Listeners.begin(), m_Listeners.end(),
                                                      [](const auto& _weak) { return !_weak.expired(); }));
    }

private:
    bool IsListed(const std::shared_ptr<Listener>& _listener) const
    {
        return std::any_of(m_Listeners.begin(), m_Listeners.end(),
                           [&](const auto& _weak) { return _weak.lock() == _listener; });
    }

    std::vector<std::weak_ptr<Listener>> m_Listeners;
};

} // namespace Engine
