/*
 * Passes each raised row or value event on to its matching event member, with the arguments
 * unchanged.
 */
#include "db/EventHub.h"

namespace Db
{

void EventHub::RaiseRowAdded(TableRow& _row) const
{
    m_RowAdded.Invoke(_row);
}
void EventHub::RaiseRowRemoved(TableRow& _row) const
{
    m_RowRemoved.Invoke(_row);
}
void EventHub::RaiseValueChanged(const Column& _column, int _index) const
{
    m_ValueChanged.Invoke(_column, _index);
}

} // namespace Db
