/*
 * Stores one row reference per row as a pair of ids and looks the row up again on each Get, so no
 * row pointer is kept that a reload could leave stale. Set checks the row and announces the
 * change, while SetRef stores ids unchecked and silently.
 */
#include "db/RelationColumn.h"

#include "db/Errors.h"
#include "db/GameDatabase.h"
#include "db/Table.h"
#include "db/TableRow.h"
#include "db/View.h"

#include <fmt/format.h>

namespace Db
{

RelationColumn::RelationColumn(Table& _table, const ColumnSchema& _schema) : Column(_table, _schema) {}

RowPtr RelationColumn::Get(int _index) const
{
    const RowRef& ref = GetRef(_index);
    if (ref.IsEmpty())
        return nullptr;
    // With a fixed target table the stored table id is not consulted.
    if (m_TargetTable)
        return m_TargetTable->RowById(ref.RowId);
    return GetTable().Database().Resolve(ref.TableId, ref.RowId);
}

void RelationColumn::Set(int _index, const TableRow* _row)
{
    CheckIndex(_index);
    RowRef ref;
    if (_row)
    {
        if (!_row->IsValid())
            throw DatabaseError(eDatabaseError::InvalidRow,
                                fmt::format("GameDatabase: {0}.{1} set to a deleted or stale row",
                                            GetTable().Name(), Name()));
        const Table* table = _row->GetTable();
        // With neither a target table nor a target view, every row is refused; a null row skips
        // this test and clears the reference.
        const bool accepted =
            m_TargetTable ? table == m_TargetTable : (m_TargetView && m_TargetView->Contains(table));
        if (!accepted)
            throw DatabaseError(eDatabaseError::WrongTable,
                                fmt::format("GameDatabase: {0}.{1} cannot hold a row of {2}",
                                            GetTable().Name(), Name(), table->Name()));
        ref = RowRef{table->Id(), _row->Id()};
    }
    m_Refs[static_cast<std::size_t>(_index)] = ref;
    // Raised after the store, so a listener reads the new value.
    RaiseChanged(_index);
}

const RowRef& RelationColumn::GetRef(int _index) const
{
    CheckIndex(_index);
    return m_Refs[static_cast<std::size_t>(_index)];
}

void RelationColumn::SetRef(int _index, const RowRef& _ref)
{
    CheckIndex(_index);
    m_Refs[static_cast<std::size_t>(_index)] = _ref;
}

} // namespace Db
