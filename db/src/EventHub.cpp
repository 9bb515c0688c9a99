#include "db/EventHub.h"

namespace Db
{
namespace
{

template <class THandler>
EventHub::Connection Connect(std::vector<std::weak_ptr<THandler>>& _list, THandler _handler)
{
    auto shared = std::make_shared<THandler>(std::move(_handler));
    std::erase_if(_list, [](const auto& _weak) { return _weak.expired(); });
    _list.push_back(shared);
    return shared;
}

template <class THandler, class... TArgs>
void Raise(const std::vector<std::weak_ptr<THandler>>& _list, TArgs&... _args)
{
    if (_list.empty())
        return;
    // A copy: a handler may subscribe or drop its connection while we call.
    const auto handlers = _list;
    for (const auto& weak : handlers)
        if (auto handler = weak.lock())
            (*handler)(_args...);
}

} // namespace

EventHub::Connection EventHub::OnRowAdded(RowHandler _handler)
{
    return Connect(m_RowAdded, std::move(_handler));
}
EventHub::Connection EventHub::OnRowRemoved(RowHandler _handler)
{
    return Connect(m_RowRemoved, std::move(_handler));
}
EventHub::Connection EventHub::OnValueChanged(ValueHandler _handler)
{
    return Connect(m_ValueChanged, std::move(_handler));
}

void EventHub::RaiseRowAdded(TableRow& _row) const
{
    Raise(m_RowAdded, _row);
}
void EventHub::RaiseRowRemoved(TableRow& _row) const
{
    Raise(m_RowRemoved, _row);
}
void EventHub::RaiseValueChanged(const Column& _column, int _index) const
{
    Raise(m_ValueChanged, _column, _index);
}

} // namespace Db
