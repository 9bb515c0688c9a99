/*
 * Keeps guests in arrival order in a deque of weak handles. Count, IsFirst and IndexOf first purge
 * destroyed guests through DropGone, so positions count living guests only; Join, LeaveIfFirst and
 * PointOf get the same effect by calling them. PointOf turns a position into a place to stand.
 */
#include "game/floors/CustomerQueue.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackStep.h>

#include <algorithm>

namespace QF::Game::Components::Stations::Production
{

void CustomerQueue::DropGone() const
{
    // Const because the queries call it, hence the mutable deque. With A, B, C waiting and B
    // destroyed, C moves from position 2 to 1.
    std::erase_if(m_Customers, [](const Engine::Handle<Engine::Component>& _customer) { return !_customer; });
}

std::int32_t CustomerQueue::Count() const
{
    DropGone();
    return static_cast<std::int32_t>(m_Customers.size());
}

bool CustomerQueue::IsFirst(Guest _customer) const
{
    DropGone();
    return _customer != nullptr && !m_Customers.empty() && m_Customers.front().Get() == _customer;
}

std::int32_t CustomerQueue::IndexOf(Guest _customer) const
{
    DropGone();
    if (_customer == nullptr)
        return -1;
    const auto found =
        std::ranges::find_if(m_Customers, [_customer](const Engine::Handle<Engine::Component>& _c)
                             { return _c.Get() == _customer; });
    return found != m_Customers.end() ? static_cast<std::int32_t>(found - m_Customers.begin()) : -1;
}

void CustomerQueue::Join(Guest _customer)
{
    // A guest who joins twice keeps the earlier place.
    if (_customer == nullptr || Contains(_customer))
        return;
    m_Customers.emplace_back(_customer);
}

void CustomerQueue::LeaveIfFirst(Guest _customer)
{
    if (IsFirst(_customer))
        m_Customers.pop_front();
}

Engine::Transform* CustomerQueue::PointOf(Guest _customer, const QueuePoints& _queuePoints) const
{
    if (_queuePoints.empty())
        return nullptr;
    const std::int32_t index = IndexOf(_customer);
    // With three points, position 1 gets point 1, while position 5 and an absent guest get point
    // 2. The empty test above keeps size() - 1 from wrapping around.
    const std::size_t point = index >= 0 && static_cast<std::size_t>(index) < _queuePoints.size()
                                  ? static_cast<std::size_t>(index)
                                  : _queuePoints.size() - 1;
    Engine::GameObject* object = _queuePoints[point].Get();
    return object != nullptr ? &object->transform() : nullptr;
}

void CustomerQueue::RemapPoints(QueuePoints& _queuePoints, const Engine::CloneMap& _map)
{
    for (auto& point : _queuePoints)
        Engine::RemapHandle(point, _map);
}

} // namespace QF::Game::Components::Stations::Production
