#pragma once

#include "db/Column.h"

namespace Db
{

// The owned rows of one nested table, derived from that table's owner relation. Read-only.
class ChildrenColumn final : public Column
{
public:
    ChildrenColumn(Table& _table, const ColumnSchema& _schema);

    // A new list of the rows owned by the row at _index, in the nested table's row order, or none.
    OptionalRowList Get(int _index) const;
    // Clears _result, appends the owned rows and returns _result (empty, never none).
    RowList& Fill(int _index, RowList& _result) const;

    Table& NestedTable() const { return *m_Nested; }

    Value GetValue(int _index) const override;

private:
    friend class DatabaseBuilder;
    void InsertRow() override {}
    void EraseRow(int) override {}
    void ResetRow(int) override {}

    Table* m_Nested = nullptr;
};

} // namespace Db
