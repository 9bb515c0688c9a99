/*
 * Ties a column to its table and schema and gives derived columns a shared bounds check and change
 * notification.
 */
#include "db/Column.h"

#include "db/Errors.h"
#include "db/GameDatabase.h"
#include "db/Table.h"

#include <fmt/format.h>

namespace Db
{

Column::Column(Table& _table, const ColumnSchema& _schema) : m_Table(&_table), m_Schema(_schema) {}

Column::~Column() = default;

void Column::CheckIndex(int _index) const
{
    if (_index < 0 || _index >= m_Table->Count())
        throw DatabaseError(eDatabaseError::RowIndexOutOfRange,
                            fmt::format("GameDatabase: row index {0} outside {1}.{2} (count {3})", _index,
                                        m_Table->Name(), Name(), m_Table->Count()));
}

void Column::RaiseChanged(int _index) const
{
    // Values written while the table is being built raise no event, so listeners see only later
    // changes.
    if (!m_Table->m_Loading)
        m_Table->Database().Events().RaiseValueChanged(*this, _index);
}

} // namespace Db
