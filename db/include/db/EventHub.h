#pragma once

#include "db/Fwd.h"

#include <functional>
#include <memory>
#include <vector>

namespace Db
{

// The database's change events. No game code subscribes; the hub exists for tools and tests.
// A subscription lasts as long as the returned connection object.
class EventHub
{
public:
    using RowHandler = std::function<void(TableRow&)>;
    using ValueHandler = std::function<void(const Column&, int _index)>;
    using Connection = std::shared_ptr<void>;

    [[nodiscard]] Connection OnRowAdded(RowHandler _handler);
    [[nodiscard]] Connection OnRowRemoved(RowHandler _handler);
    [[nodiscard]] Connection OnValueChanged(ValueHandler _handler);

    void RaiseRowAdded(TableRow& _row) const;
    void RaiseRowRemoved(TableRow& _row) const;
    void RaiseValueChanged(const Column& _column, int _index) const;

private:
    std::vector<std::weak_ptr<RowHandler>> m_RowAdded;
    std::vector<std::weak_ptr<RowHandler>> m_RowRemoved;
    std::vector<std::weak_ptr<ValueHandler>> m_ValueChanged;
};

} // namespace Db
