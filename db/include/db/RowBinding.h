#pragma once

#include "db/DatabaseId.h"
#include "db/Fwd.h"

#include <string>

namespace Db
{

// The binding of a row-binding component (MB_<Table>): which row of which table, as scene data, and the
// resolution of that row on demand. The engine's component owns one. _constraint is the table of the
// MB_ class (its MetaDefault), nullptr for no restriction. Resolves against GameDatabase::Instance().
class RowBinding
{
public:
    // Scene data: ids in their 22-character text form (any other text reads as the empty id).
    std::string RowIdText;
    std::string TableIdText;
    bool BindToFirstRow = false;

    // The bound row, or none: with the first-row flag the row at index 0 of BoundTable (looked up on
    // every read); otherwise the cached row while it is live and carries the stored id, else the row with
    // the stored id in BoundTable, else in any table (refused when it is not of _constraint's table).
    RowPtr BoundRow(Table* _constraint);
    // With the first-row flag the id of BoundTable's first row (empty when none); else the stored id.
    DatabaseId BoundRowId(Table* _constraint) const;
    // _constraint when given, else the table whose id TableIdText holds (nullptr when none).
    Table* BoundTable(Table* _constraint) const;

private:
    RowPtr m_CachedRow;
};

// A reference to one row set as scene data (RowReference<T>); generated DB_<Table>_RC classes give the
// target table id.
class RowReferenceBase
{
public:
    virtual ~RowReferenceBase() = default;
    std::string RowIdText;

    virtual DatabaseId TargetTableId() const = 0;
    // The referenced row of the target table, or none (empty or unresolvable id, missing table).
    RowPtr ReferencedRowUntyped();

private:
    RowPtr m_CachedRow;
};

} // namespace Db
