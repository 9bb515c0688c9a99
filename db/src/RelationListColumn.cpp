/*
 * Keeps a list of row references per row, as ids, and resolves them to live rows on each read
 * through Fill, which serves both Get and GetValue. Set and Add pass rows through CheckedRef and
 * then announce the change; SetRefs stores ids unchecked and silently.
 */
#include "db/RelationListColumn.h"

#include "db/Errors.h"
#include "db/GameDatabase.h"
#include "db/Table.h"
#include "db/TableRow.h"
#include "db/View.h"

#include <algorithm>
#include <fmt/format.h>

namespace Db
{

RelationListColumn::RelationListColumn(Table& _table, const ColumnSchema& _schema) : Column(_table, _schema)
{
}

OptionalRowList RelationListColumn::Get(int _index) const
{
    RowList rows;
    return NoneWhenEmpty(std::move(Fill(_index, rows)));
}

RowList& RelationListColumn::Fill(int _index, RowList& _result) const
{
    // The caller's list is emptied but can be reused between calls, which saves allocations.
    _result.clear();
    const auto& refs = GetRefs(_index);
    _result.reserve(refs.size());
    const GameDatabase& database = GetTable().Database();
    for (const RowRef& ref : refs)
    {
        RowPtr row =
            m_TargetTable ? m_TargetTable->RowById(ref.RowId) : database.Resolve(ref.TableId, ref.RowId);
        // References that no longer resolve are left out, so positions in the result may differ
        // from those in GetRefs.
        if (row)
            _result.push_back(std::move(row));
    }
    return _result;
}

bool RelationListColumn::Accepts(const TableRow& _row) const
{
    const Table* table = _row.GetTable();
    if (!table)
        return false;
    if (m_TargetTable)
        return table == m_TargetTable;
    if (m_TargetView)
        return m_TargetView->Contains(table);
    // Without a target table or view, only the any-relation kind takes rows, and then from
    // whichever table.
    return Kind() == eColumnKind::AnyRelationList;
}

RowRef RelationListColumn::CheckedRef(const TableRow& _row) const
{
    // Validity comes first because the second message reads the row's table, which a stale row may
    // lack.
    if (!_row.IsValid())
        throw DatabaseError(
            eDatabaseError::InvalidRow,
            fmt::format("GameDatabase: {0}.{1} given a deleted or stale row", GetTable().Name(), Name()));
    if (!Accepts(_row))
        throw DatabaseError(eDatabaseError::WrongTable,
                            fmt::format("GameDatabase: {0}.{1} cannot hold a row of {2}", GetTable().Name(),
                                        Name(), _row.GetTable()->Name()));
    return RowRef{_row.GetTable()->Id(), _row.Id()};
}

void RelationListColumn::Set(int _index, const RowList& _rows)
{
    CheckIndex(_index);
    std::vector<RowRef> refs;
    refs.reserve(_rows.size());
    // The new list is built aside, so a refused row throws with the stored list untouched and no
    // event raised. Null rows are dropped; duplicates are kept.
    for (const auto& row : _rows)
        if (row)
            refs.push_back(CheckedRef(*row));
    m_Refs[static_cast<std::size_t>(_index)] = std::move(refs);
    RaiseChanged(_index);
}

void RelationListColumn::Add(int _index, const TableRow& _row)
{
    CheckIndex(_index);
    m_Refs[static_cast<std::size_t>(_index)].push_back(CheckedRef(_row));
    RaiseChanged(_index);
}

bool RelationListColumn::Remove(int _index, const TableRow& _row)
{
    CheckIndex(_index);
    auto& refs = m_Refs[static_cast<std::size_t>(_index)];
    // Matches by row id alone and removes the first hit; a second copy of the same row stays.
    const auto it =
        std::find_if(refs.begin(), refs.end(), [&](const RowRef& _ref) { return _ref.RowId == _row.Id(); });
    if (it == refs.end())
        return false;
    refs.erase(it);
    RaiseChanged(_index);
    return true;
}

const std::vector<RowRef>& RelationListColumn::GetRefs(int _index) const
{
    CheckIndex(_index);
    return m_Refs[static_cast<std::size_t>(_index)];
}

void RelationListColumn::SetRefs(int _index, std::vector<RowRef> _refs)
{
    CheckIndex(_index);
    m_Refs[static_cast<std::size_t>(_index)] = std::move(_refs);
}

Value RelationListColumn::GetValue(int _index) const
{
    RowList rows;
    Fill(_index, rows);
    // An empty result stays an empty list here, whereas Get hands it to NoneWhenEmpty.
    return Value(std::move(rows));
}

} // namespace Db
