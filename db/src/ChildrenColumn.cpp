/*
 * Finds the child rows of a row on each read by scanning the nested table for rows whose owner
 * relation points to it; nothing is stored, and the result keeps the nested table's row order.
 */
#include "db/ChildrenColumn.h"

#include "db/RelationColumn.h"
#include "db/Table.h"
#include "db/TableRow.h"

namespace Db
{

ChildrenColumn::ChildrenColumn(Table& _table, const ColumnSchema& _schema) : Column(_table, _schema) {}

OptionalRowList ChildrenColumn::Get(int _index) const
{
    RowList rows;
    return NoneWhenEmpty(std::move(Fill(_index, rows)));
}

RowList& ChildrenColumn::Fill(int _index, RowList& _result) const
{
    // Lets callers reuse one list across calls.
    _result.clear();
    const DatabaseId& owner = GetTable().RowAt(_index)->Id();
    const RelationColumn* relation = m_Nested->OwnerRelation();
    const int count = m_Nested->Count();
    for (int i = 0; i < count; ++i)
        if (relation->GetRef(i).RowId == owner)
            _result.push_back(m_Nested->RowAt(i));
    return _result;
}

Value ChildrenColumn::GetValue(int _index) const
{
    RowList rows;
    Fill(_index, rows);
    return Value(std::move(rows));
}

} // namespace Db
