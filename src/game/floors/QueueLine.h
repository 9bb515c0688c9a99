#pragma once

#include "game/floors/CustomerQueue.h"

namespace QF::Game::Components::Stations::Production
{

// The guest line of a floor or of the reception: its queue points and the queue standing on them.
class QueueLine
{
public:
    using Guest = CustomerQueue::Guest;

    // Scene data: the places of the line, head first.
    CustomerQueue::QueuePoints queuePoints;
    CustomerQueue customerQueue;

    bool IsCustomerFirst(Guest _customer) const { return customerQueue.IsFirst(_customer); }
    bool IsInQueue(Guest _customer) const { return customerQueue.Contains(_customer); }
    Engine::Transform* GetQueuePointTransform(Guest _customer) const
    {
        return customerQueue.PointOf(_customer, queuePoints);
    }
    void JoinQueue(Guest _customer) { customerQueue.Join(_customer); }
    void LeaveQueue(Guest _customer) { customerQueue.LeaveIfFirst(_customer); }

protected:
    // After a clone: the points of the cloned tree.
    void RemapQueuePoints(const Engine::CloneMap& _map) { CustomerQueue::RemapPoints(queuePoints, _map); }
};

} // namespace QF::Game::Components::Stations::Production
