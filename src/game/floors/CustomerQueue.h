#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace QF::Game::Components::Stations::Production
{

// A first-in-first-out line of guests standing on a row of queue points (the floor's and the reception's).
// A guest is its guest component, compared by identity and held by weak handle: a guest destroyed while
// waiting drops out of the line at the next call, so it never blocks the guests behind it.
class CustomerQueue
{
public:
    using Guest = const Engine::Component*;
    using QueuePoints = std::vector<Engine::Handle<Engine::GameObject>>;

    std::int32_t Count() const;
    bool IsFirst(Guest _customer) const;
    // 0-based position from the head; -1 when absent.
    std::int32_t IndexOf(Guest _customer) const;
    bool Contains(Guest _customer) const { return IndexOf(_customer) >= 0; }
    // Appends at the tail unless the guest is already in the line.
    void Join(Guest _customer);
    // Removes the guest only when it is at the head.
    void LeaveIfFirst(Guest _customer);
    // Queue point p for the guest at position p; the last point for a guest at or beyond the last point or
    // not in the line; none without points.
    Engine::Transform* PointOf(Guest _customer, const QueuePoints& _queuePoints) const;

    // After a clone: the points of the cloned tree.
    static void RemapPoints(QueuePoints& _queuePoints, const Engine::CloneMap& _map);

private:
    void DropGone() const;

    mutable std::deque<Engine::Handle<Engine::Component>> m_Customers;
};

} // namespace QF::Game::Components::Stations::Production
