#pragma once

#include "db/Fwd.h"

#include <engine/Event.h>

namespace Db
{

// The database's change events. No game code subscribes; the hub exists for tools and tests.
// A subscription lasts as long as the returned connection object.
class EventHub
{
public:
    using RowHandler = Engine::Event<TableRow&>::Handler;
    using ValueHandler = Engine::Event<const Column&, int>::Handler;
    using Connection = Engine::Connection;

    Connection OnRowAdded(RowHandler _handler) { return m_RowAdded.Connect(std::move(_handler)); }
    Connection OnRowRemoved(RowHandler _handler) { return m_RowRemoved.Connect(std::move(_handler)); }
    Connection OnValueChanged(ValueHandler _handler) { return m_ValueChanged.Connect(std::move(_handler)); }

    void RaiseRowAdded(TableRow& _row) const;
    void RaiseRowRemoved(TableRow& _row) const;
    void RaiseValueChanged(const Column& _column, int _index) const;

private:
    Engine::Event<TableRow&> m_RowAdded;
    Engine::Event<TableRow&> m_RowRemoved;
    Engine::Event<const Column&, int> m_ValueChanged;
};

} // namespace Db
