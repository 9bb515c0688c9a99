#pragma once

#include "db/ColumnKind.h"
#include "db/DatabaseId.h"
#include "db/Fwd.h"
#include "db/Schema.h"
#include "db/UnloadListener.h"
#include "db/Value.h"

#include <string>

namespace Db
{

// A typed column of one table. Values are addressed by row index; the concrete classes
// (StoredColumn<T>, RelationColumn, RelationListColumn, ChildrenColumn, SceneObjectColumn,
// ComputedColumn<T>) hold or compute them.
class Column
{
public:
    Column(Table& _table, const ColumnSchema& _schema);
    virtual ~Column();
    Column(const Column&) = delete;
    Column& operator=(const Column&) = delete;

    const DatabaseId& Id() const { return m_Schema.Id; }
    const std::string& Name() const { return m_Schema.Name; }
    eColumnKind Kind() const { return m_Schema.Kind; }
    const ColumnSchema& Schema() const { return m_Schema; }
    Table& GetTable() const { return *m_Table; }

    // Untyped read of the value at a row index (what reads by column name use).
    virtual Value GetValue(int _index) const = 0;

    bool IsUnloaded() const { return m_Unload.IsUnloaded(); }
    void AttachUnload(const std::shared_ptr<UnloadListener>& _listener) { m_Unload.Attach(_listener); }

protected:
    // Throws DatabaseError(RowIndexOutOfRange) unless 0 <= _index < the table's row count.
    void CheckIndex(int _index) const;
    // Raises the value-changed event of the database hub.
    void RaiseChanged(int _index) const;

private:
    friend class Table;
    // Row storage kept in step with the table's rows.
    virtual void InsertRow() = 0; // appends a row holding the column default
    virtual void EraseRow(int _index) = 0;
    virtual void ResetRow(int _index) = 0; // back to the column default
    void Unload() { m_Unload.Announce(); }

    Table* m_Table;
    ColumnSchema m_Schema;
    UnloadNotifier m_Unload;
};

} // namespace Db
