#pragma once

#include "db/Column.h"
#include "db/RowRef.h"

#include <vector>

namespace Db
{

// Single relation (Relation: to one table) and single view relation (ViewRelation: to any member table
// of a view). Stores the referenced row's table and row id; a read resolves them, so a deleted row, or a
// row that the database no longer has, reads as none.
class RelationColumn final : public Column
{
public:
    RelationColumn(Table& _table, const ColumnSchema& _schema);

    // The referenced row, or none.
    RowPtr Get(int _index) const;
    // Stores a row (nullptr: none). The row must be live and of the target table, or of a member table of
    // the view (DatabaseError InvalidRow / WrongTable otherwise). Setting the owner relation of a nested
    // row attaches it to that owner.
    void Set(int _index, const TableRow* _row);
    void Set(int _index, const RowPtr& _row) { Set(_index, _row.get()); }

    // The stored reference, whether or not it resolves (empty ids for none).
    const RowRef& GetRef(int _index) const;
    // Stores a reference without checking that it resolves (save-slot loads).
    void SetRef(int _index, const RowRef& _ref);

    // Relation: the target table; nullptr for a view relation.
    Table* TargetTable() const { return m_TargetTable; }
    // ViewRelation: the view; nullptr for a relation to one table.
    const View* TargetView() const { return m_TargetView; }
    bool IsOwnerRelation() const { return Schema().IsOwnerRelation; }

    Value GetValue(int _index) const override { return Value(Get(_index)); }

private:
    friend class DatabaseBuilder;
    void InsertRow() override { m_Refs.emplace_back(); }
    void EraseRow(int _index) override { m_Refs.erase(m_Refs.begin() + _index); }
    void ResetRow(int _index) override { m_Refs[static_cast<std::size_t>(_index)] = RowRef(); }

    std::vector<RowRef> m_Refs;
    Table* m_TargetTable = nullptr;
    const View* m_TargetView = nullptr;
};

} // namespace Db
