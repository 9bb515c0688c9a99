#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine
{

// A multicast callback. Subscribers run in the order they were added; a raise with no subscriber does
// nothing. A subscriber may add or remove subscribers while the event is raised: the raise visits the list as
// it was, skipping those removed meanwhile.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id for Remove.
    int Add(Handler _handler)
    {
        const int id = m_NextId++;
        m_Handlers.push_back({id, std::move(_handler)});
        return id;
    }

    void Remove(int _id)
    {
        std::erase_if(m_Handlers, [_id](const Entry& _e) { return _e.id == _id; });
    }

    void Clear() { m_Handlers.clear(); }
    bool Empty() const { return m_Handlers.empty(); }
    std::size_t Count() const { return m_Handlers.size(); }

    void Invoke(Args... _args) const
    {
        const std::vector<Entry> snapshot = m_Handlers;
        for (const Entry& entry : snapshot)
            if (Contains(entry.id))
                entry.handler(_args...);
    }

private:
    struct Entry
    {
        int id;
        Handler handler;
    };

    bool Contains(int _id) const
    {
        return std::any_of(m_Handlers.begin(), m_Handlers.end(),
                           [_id](const Entry& _e) { return _e.id == _id; });
    }

    std::vector<Entry> m_Handlers;
    int m_NextId = 1;
};

} // namespace Engine
