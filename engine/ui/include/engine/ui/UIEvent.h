#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine::UI
{

// A list of listeners. A listener stays subscribed as long as its connection object lives.
template <class... Args> class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;
    using Connection = std::shared_ptr<void>;

    [[nodiscard]] Connection AddListener(Listener _listener)
    {
        std::erase_if(m_Listeners, [](const auto& _weak) { return _weak.expired(); });
        auto owned = std::make_shared<Listener>(std::move(_listener));
        m_Listeners.push_back(owned);
        return owned;
    }

    // Listeners added during the call are not called; removed ones are skipped.
    void Invoke(Args... _args) const
    {
        const auto snapshot = m_Listeners;
        for (const auto& weak : snapshot)
            if (auto listener = weak.lock())
                (*listener)(_args...);
    }

    std::size_t ListenerCount() const
    {
        std::size_t n = 0;
        for (const auto& weak : m_Listeners)
            n += weak.expired() ? 0 : 1;
        return n;
    }

private:
    std::vector<std::weak_ptr<Listener>> m_Listeners;
};

} // namespace Engine::UI
