#pragma once

#include "db/Column.h"
#include "db/RowRef.h"

#include <vector>

namespace Db
{

// Multiple relation (RelationList: rows of one table), multiple view relation (ViewRelationList: rows of
// member tables of a view) and any-table relation (AnyRelationList: rows of any tables). Stores an ordered
// list of references; reads skip references that no longer resolve.
class RelationListColumn final : public Column
{
public:
    RelationListColumn(Table& _table, const ColumnSchema& _schema);

    // A new list of the referenced rows in stored order, or none when no reference resolves.
    OptionalRowList Get(int _index) const;
    // Clears _result, appends the referenced rows and returns _result (empty, never none).
    RowList& Fill(int _index, RowList& _result) const;
    // Replaces the list. Every row must be live and acceptable (see Accepts).
    void Set(int _index, const RowList& _rows);
    // Appends one row.
    void Add(int _index, const TableRow& _row);
    // Removes the first reference to the row (by id); false when the list does not hold it.
    bool Remove(int _index, const TableRow& _row);

    const std::vector<RowRef>& GetRefs(int _index) const;
    // Stores references without checking that they resolve (save-slot loads).
    void SetRefs(int _index, std::vector<RowRef> _refs);

    // Whether a row may be stored: of the target table, of a member of the view, or any row.
    bool Accepts(const TableRow& _row) const;
    Table* TargetTable() const { return m_TargetTable; }
    const View* TargetView() const { return m_TargetView; }

    Value GetValue(int _index) const override;

private:
    friend class DatabaseBuilder;
    void InsertRow() override { m_Refs.emplace_back(); }
    void EraseRow(int _index) override { m_Refs.erase(m_Refs.begin() + _index); }
    void ResetRow(int _index) override { m_Refs[static_cast<std::size_t>(_index)].clear(); }
    RowRef CheckedRef(const TableRow& _row) const;

    std::vector<std::vector<RowRef>> m_Refs;
    Table* m_TargetTable = nullptr;
    const View* m_TargetView = nullptr;
};

} // namespace Db
