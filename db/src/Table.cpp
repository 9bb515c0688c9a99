/*
 * Keeps a table's rows in an ordered list, with columns that hold one value per row at the same
 * index, plus maps that find rows by id and by name. AddRow and DeleteRow change the list, the
 * columns and the maps together, so that an index means the same row everywhere. Rows sharing a
 * name are kept in index order, which the binary searches in RenameRow and UnindexName depend on.
 * Unload detaches the rows first, then announces the unload and unloads the columns.
 */
#include "db/Table.h"

#include "db/GameDatabase.h"
#include "db/MainThread.h"
#include "db/RelationColumn.h"
#include "db/RowFactory.h"
#include "db/StoredColumn.h"
#include "db/TableRow.h"

#include "ColumnFactory.h"

#include <algorithm>
#include <fmt/format.h>

namespace Db
{

Table::Table(GameDatabase& _database, const TableSchema& _schema) : m_Database(&_database), m_Schema(_schema)
{
    m_Columns.reserve(m_Schema.Columns.size());
    for (const ColumnSchema& column : m_Schema.Columns)
    {
        m_Columns.push_back(MakeColumn(*this, column));
        // The maps store plain pointers to objects that m_Columns owns, so a column must not be
        // replaced without updating both maps.
        Column* made = m_Columns.back().get();
        m_ColumnsById.emplace(made->Id(), made);
        m_ColumnsByName.emplace(made->Name(), made);
    }
    // The asset reader guarantees a first "name" column of kind row name.
    m_NameColumn = m_Columns.front().get();
}

Table::~Table() = default;

Table* Table::OwnerTable() const
{
    // Null for a table without an owner relation.
    return m_OwnerRelation ? m_OwnerRelation->TargetTable() : nullptr;
}

Column& Table::GetColumn(const DatabaseId& _columnId, eColumnKind _expected,
                         const std::shared_ptr<UnloadListener>& _listener) const
{
    const auto it = m_ColumnsById.find(_columnId);
    if (it == m_ColumnsById.end())
        throw DatabaseError(
            eDatabaseError::MissingColumn,
            fmt::format("GameDatabase: table {0} has no column {1}", Name(), _columnId.ToString()));
    Column& column = *it->second;
    // Tested before the listener is attached, so a failed request leaves no listener on the
    // column.
    if (column.Kind() != _expected)
        throw DatabaseError(eDatabaseError::WrongColumnKind,
                            fmt::format("GameDatabase: column {0}.{1} is {2}, not {3}", Name(), column.Name(),
                                        KindName(column.Kind()), KindName(_expected)));
    column.AttachUnload(_listener);
    return column;
}

void Table::ThrowWrongColumnClass(const DatabaseId& _columnId) const
{
    // The lookup only supplies a readable name for the message; an unknown id is printed as it is.
    const Column* column = FindColumn(_columnId);
    throw DatabaseError(eDatabaseError::WrongColumnKind,
                        fmt::format("GameDatabase: column {0}.{1} has another value type", Name(),
                                    column ? column->Name() : _columnId.ToString()));
}

Column* Table::FindColumn(std::string_view _name) const
{
    const auto it = m_ColumnsByName.find(std::string(_name));
    return it == m_ColumnsByName.end() ? nullptr : it->second;
}

Column* Table::FindColumn(const DatabaseId& _columnId) const
{
    const auto it = m_ColumnsById.find(_columnId);
    return it == m_ColumnsById.end() ? nullptr : it->second;
}

const RowPtr& Table::RowAt(int _index) const
{
    if (_index < 0 || _index >= Count())
        throw DatabaseError(eDatabaseError::RowIndexOutOfRange,
                            fmt::format("GameDatabase: row index {0} outside table {1} (count {2})", _index,
                                        Name(), Count()));
    return m_Rows[static_cast<std::size_t>(_index)];
}

RowPtr Table::RowById(const DatabaseId& _rowId) const
{
    const auto it = m_RowsById.find(_rowId);
    return it == m_RowsById.end() ? nullptr : it->second;
}

RowPtr Table::RowByName(std::string_view _name) const
{
    const auto it = m_RowsByName.find(std::string(_name));
    // Of several rows with this name, the one with the lowest index is returned. Calling front()
    // relies on UnindexName removing lists that become empty.
    return it == m_RowsByName.end() ? nullptr : it->second.front()->Self();
}

RowPtr Table::FindFirst(const RowPredicate& _predicate) const
{
    // A null predicate accepts every row, here as in FindAll and ForEach.
    for (const RowPtr& row : m_Rows)
        if (!_predicate || _predicate(*row))
            return row;
    return nullptr;
}

RowList& Table::FindAll(RowList& _result, const RowPredicate& _predicate,
                        const RowComparison& _comparison) const
{
    _result.clear();
    for (const RowPtr& row : m_Rows)
        if (!_predicate || _predicate(*row))
            _result.push_back(row);
    // A stable sort leaves rows that compare equal in table order.
    if (_comparison)
        std::stable_sort(_result.begin(), _result.end(),
                         [&_comparison](const RowPtr& _a, const RowPtr& _b)
                         { return _comparison(*_a, *_b); });
    return _result;
}

RowList Table::FindAll(const RowPredicate& _predicate, const RowComparison& _comparison) const
{
    RowList result;
    FindAll(result, _predicate, _comparison);
    return result;
}

void Table::ForEach(const RowAction& _action, const RowPredicate& _predicate,
                    const RowComparison& _comparison) const
{
    if (!_action)
        return;
    if (_comparison)
    {
        // FindAll returns its own list of row pointers, so the action may add or delete rows
        // without disturbing this loop.
        for (const RowPtr& row : FindAll(_predicate, _comparison))
            _action(*row);
        return;
    }
    const int count = Count();
    // The starting count keeps rows added by the action out of the walk, and the fresh Count()
    // stops it in time when the action deletes rows.
    for (int i = 0; i < count && i < Count(); ++i)
    {
        // Copying the pointer keeps the row alive if the action deletes it.
        const RowPtr row = m_Rows[static_cast<std::size_t>(i)];
        if (!_predicate || _predicate(*row))
            _action(*row);
    }
}

RowPtr Table::NewRow(const RowInit& _init)
{
    // An empty id asks AddRow to choose a random one.
    return AddRow(DatabaseId(), nullptr, _init);
}

RowPtr Table::NewRow(const DatabaseId& _rowId, const RowInit& _init)
{
    return AddRow(_rowId, nullptr, _init);
}

RowPtr Table::NewRow(const TableRow& _owner, const RowInit& _init)
{
    return AddRow(DatabaseId(), &_owner, _init);
}

RowPtr Table::NewRow(const TableRow& _owner, const DatabaseId& _rowId, const RowInit& _init)
{
    return AddRow(_rowId, &_owner, _init);
}

RowPtr Table::AddRow(const DatabaseId& _rowId, const TableRow* _owner, const RowInit& _init,
                     std::string _name)
{
    RequireMainThread("NewRow");
    // The owner is checked completely before anything changes, so a refused row leaves the table
    // as it was.
    if (_owner)
    {
        if (!IsNested())
            throw DatabaseError(
                eDatabaseError::NotNested,
                fmt::format("GameDatabase: table {0} is not nested and takes no owner", Name()));
        // A deleted or unloaded owner has no table, so validity is tested before its table is
        // compared and named below.
        if (!_owner->IsValid())
            throw DatabaseError(
                eDatabaseError::InvalidRow,
                fmt::format("GameDatabase: new {0} row under a deleted or stale owner", Name()));
        if (_owner->GetTable() != OwnerTable())
            throw DatabaseError(eDatabaseError::WrongTable,
                                fmt::format("GameDatabase: a {0} row cannot own a {1} row",
                                            _owner->GetTable()->Name(), Name()));
    }
    DatabaseId id = _rowId;
    if (id.IsEmpty())
    {
        // Repeats until the id is unused in this table.
        do
            id = DatabaseId::NewRandom();
        while (m_RowsById.count(id) != 0);
    }
    else if (m_RowsById.count(id) != 0)
        throw DatabaseError(
            eDatabaseError::DuplicateId,
            fmt::format("GameDatabase: table {0} already holds row {1}", Name(), id.ToString()));

    RowPtr row = RowFactories::Make(Id());
    row->m_Table = this;
    // Taken before the row is appended, so it is the position the row is about to get.
    row->m_Index = Count();
    row->m_Id = id;
    row->m_State = TableRow::eState::Live;
    m_Rows.push_back(row);
    for (auto& column : m_Columns)
        column->InsertRow();
    // back() is the new row's value only once InsertRow has run. The name is written directly
    // because the row is not in the name index yet, so there is no old entry to move.
    static_cast<RowNameColumn*>(m_NameColumn)->m_Values.back() = std::move(_name);
    m_RowsById.emplace(id, row);
    // The new row has the highest index, so appending keeps the list sorted.
    m_RowsByName[row->Name()].push_back(row.get());
    // Set before _init runs, so the initializer already finds the owner in place.
    if (_owner)
        m_OwnerRelation->SetRef(row->m_Index, RowRef{_owner->GetTable()->Id(), _owner->Id()});
    if (_init)
        _init(*row);
    // Raised last, so listeners see the row with its owner and initial values; loading suppresses
    // it.
    if (!m_Loading)
        m_Database->Events().RaiseRowAdded(*row);
    return row;
}

void Table::DeleteRow(TableRow& _row)
{
    RequireMainThread("Delete");
    // Deleting a row twice, or through another table, has no effect.
    if (_row.m_Table != this || _row.m_State != TableRow::eState::Live)
        return;
    // The table's own references are erased below, so this one keeps _row alive until its fields
    // are reset.
    const RowPtr keep = _row.Self();
    // Listeners run while the row is still live and its values can be read.
    m_Database->Events().RaiseRowRemoved(_row);
    const int index = _row.m_Index;
    // Has to come before the erasures and the index shift, since it needs the row's name and its
    // old index.
    UnindexName(_row.Name(), &_row);
    for (auto& column : m_Columns)
        column->EraseRow(index);
    m_Rows.erase(m_Rows.begin() + index);
    // Later rows move down by one: deleting index 1 of four rows turns 2 and 3 into 1 and 2. Their
    // relative order stays, so the name lists remain sorted.
    for (int i = index; i < Count(); ++i)
        m_Rows[static_cast<std::size_t>(i)]->m_Index = i;
    m_RowsById.erase(_row.m_Id);
    _row.m_Table = nullptr;
    _row.m_Index = -1;
    _row.m_State = TableRow::eState::Deleted;
}

void Table::RenameRow(int _index, const std::string& _oldName)
{
    TableRow* row = m_Rows[static_cast<std::size_t>(_index)].get();
    if (row->Name() == _oldName)
        return;
    UnindexName(_oldName, row);
    auto& named = m_RowsByName[row->Name()];
    // Finds the place by row index: with rows 1 and 6 already under the new name, row 4 goes
    // between them.
    const auto at = std::lower_bound(named.begin(), named.end(), _index,
                                     [](const TableRow* _named, int _at) { return _named->m_Index < _at; });
    named.insert(at, row);
}

void Table::UnindexName(const std::string& _name, const TableRow* _row)
{
    const auto it = m_RowsByName.find(_name);
    if (it == m_RowsByName.end())
        return;
    auto& named = it->second;
    const auto at =
        std::lower_bound(named.begin(), named.end(), _row->m_Index,
                         [](const TableRow* _named, int _index) { return _named->m_Index < _index; });
    // The search matches by index, so the pointer comparison confirms that it found this very row
    // before erasing.
    if (at != named.end() && *at == _row)
        named.erase(at);
    if (named.empty())
        m_RowsByName.erase(it);
}

void Table::Unload()
{
    // Rows may outlive the table in other hands, so each one is cut off from it. Doing this first
    // means that whatever Announce reaches already finds them unloaded.
    for (const RowPtr& row : m_Rows)
    {
        row->m_Table = nullptr;
        row->m_Index = -1;
        row->m_State = TableRow::eState::Unloaded;
    }
    m_Unload.Announce();
    for (auto& column : m_Columns)
        column->Unload();
}

} // namespace Db
