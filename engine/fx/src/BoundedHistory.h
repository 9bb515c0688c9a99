#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine::Detail
{

// A record of calls for tests; a long headless run keeps only the latest ones.
template <class T> class BoundedHistory
{
public:
    static constexpr std::size_t kLimit = 4096;

    void Push(T _item)
    {
        if (m_Items.size() >= kLimit)
            m_Items.erase(m_Items.begin());
        m_Items.push_back(std::move(_item));
    }
    void Clear() { m_Items.clear(); }
    const std::vector<T>& Items() const { return m_Items; }

private:
    std::vector<T> m_Items;
};

} // namespace Engine::Detail
