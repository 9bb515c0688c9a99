#pragma once

#include "db/Column.h"
#include "db/DatabaseId.h"
#include "db/Errors.h"
#include "db/Fwd.h"
#include "db/Schema.h"
#include "db/UnloadListener.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Db
{

class RelationColumn;

// An ordered list of rows with a fixed list of typed columns. Main thread only.
class Table
{
public:
    Table(GameDatabase& _database, const TableSchema& _schema);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const DatabaseId& Id() const { return m_Schema.Id; }
    const std::string& Name() const { return m_Schema.Name; }
    const TableSchema& Schema() const { return m_Schema; }
    GameDatabase& Database() const { return *m_Database; }

    bool IsNested() const { return m_Schema.IsNested(); }
    // Nested tables: the owner table and the owner relation (the first relation column); else nullptr.
    Table* OwnerTable() const;
    RelationColumn* OwnerRelation() const { return m_OwnerRelation; }

    // Columns.
    const std::vector<std::unique_ptr<Column>>& Columns() const { return m_Columns; }
    // The column with that id. A missing column, or one whose kind differs from _expected, throws
    // DatabaseError (MissingColumn / WrongColumnKind). The listener, when given, is attached to the
    // column's unload notification.
    Column& GetColumn(const DatabaseId& _columnId, eColumnKind _expected,
                      const std::shared_ptr<UnloadListener>& _listener = nullptr) const;
    // As above, also checking the column class (e.g. ComputedColumn<float> for a coded float column).
    template <class TColumn>
    TColumn& GetColumn(const DatabaseId& _columnId, eColumnKind _expected,
                       const std::shared_ptr<UnloadListener>& _listener = nullptr) const
    {
        auto* typed = dynamic_cast<TColumn*>(&GetColumn(_columnId, _expected, _listener));
        if (!typed)
            ThrowWrongColumnClass(_columnId);
        return *typed;
    }
    // By name; nullptr when missing.
    Column* FindColumn(std::string_view _name) const;
    Column* FindColumn(const DatabaseId& _columnId) const;

    // Rows.
    int Count() const { return static_cast<int>(m_Rows.size()); }
    // Throws DatabaseError(RowIndexOutOfRange) outside 0 .. Count() - 1.
    const RowPtr& RowAt(int _index) const;
    // Hashed lookups; none when there is no such row.
    RowPtr RowById(const DatabaseId& _rowId) const;
    // Exact, case-sensitive; the first in row order when several rows share the name.
    RowPtr RowByName(std::string_view _name) const;
    const RowList& Rows() const { return m_Rows; }

    // The first row in row order that the predicate accepts, or none.
    RowPtr FindFirst(const RowPredicate& _predicate) const;
    // Clears _result, appends every row accepted by the predicate (all rows when empty) in row order or
    // sorted by the comparison (stable), and returns _result.
    RowList& FindAll(RowList& _result, const RowPredicate& _predicate = {},
                     const RowComparison& _comparison = {}) const;
    RowList FindAll(const RowPredicate& _predicate = {}, const RowComparison& _comparison = {}) const;
    // Calls the action for every accepted row. Without a comparison, rows are visited by index up to the
    // count taken at the start (rows added meanwhile are not visited); the action must not delete rows of
    // this table. With a comparison, a sorted copy of the accepted rows is visited.
    void ForEach(const RowAction& _action, const RowPredicate& _predicate = {},
                 const RowComparison& _comparison = {}) const;

    // New row at the end, with a fresh id or a given one (DatabaseError DuplicateId when the table holds
    // it). _init runs before the addition is announced. A nested table may take a row without owner, to
    // be attached later by setting its owner relation.
    RowPtr NewRow(const RowInit& _init = {});
    RowPtr NewRow(const DatabaseId& _rowId, const RowInit& _init = {});
    // Nested tables only (DatabaseError NotNested otherwise): the owner relation is set to _owner, which
    // must be a live row of the owner table (WrongTable / InvalidRow otherwise), before _init runs.
    RowPtr NewRow(const TableRow& _owner, const RowInit& _init = {});
    RowPtr NewRow(const TableRow& _owner, const DatabaseId& _rowId, const RowInit& _init = {});

    // Removes the row; later rows move down one index. A row that is not a live row of this table
    // (already deleted, stale, or of another table) is left alone.
    void DeleteRow(TableRow& _row);

    bool IsUnloaded() const { return m_Unload.IsUnloaded(); }
    void AttachUnload(const std::shared_ptr<UnloadListener>& _listener) { m_Unload.Attach(_listener); }

private:
    friend class Column;
    friend class GameDatabase;
    friend class DatabaseBuilder;
    friend struct DatabaseContents;
    friend class TableRow;
    template <class T> friend class StoredColumn;

    RowPtr AddRow(const DatabaseId& _rowId, const TableRow* _owner, const RowInit& _init,
                  std::string _name = {});
    void RenameRow(int _index, const std::string& _oldName);
    void UnindexName(const std::string& _name, const TableRow* _row);
    // Marks every row unloaded and announces the unload of the table and its columns.
    void Unload();
    [[noreturn]] void ThrowWrongColumnClass(const DatabaseId& _columnId) const;

    GameDatabase* m_Database;
    TableSchema m_Schema;
    std::vector<std::unique_ptr<Column>> m_Columns;
    std::unordered_map<DatabaseId, Column*> m_ColumnsById;
    std::unordered_map<std::string, Column*> m_ColumnsByName;
    Column* m_NameColumn = nullptr;
    RelationColumn* m_OwnerRelation = nullptr;
    RowList m_Rows;
    std::unordered_map<DatabaseId, RowPtr> m_RowsById;
    // Name -> the rows of that name in row order (the first answers a lookup).
    std::unordered_map<std::string, std::vector<TableRow*>> m_RowsByName;
    UnloadNotifier m_Unload;
    // While the asset's rows are put in, no change events are raised.
    bool m_Loading = false;
};

} // namespace Db
