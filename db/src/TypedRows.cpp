/*
 * Finds the rows of a relation column's table that refer to a target row. No index is used: each
 * search scans the whole source table.
 */
#include "db/TypedRows.h"

#include "db/RelationColumn.h"
#include "db/RelationListColumn.h"

#include <algorithm>
#include <fmt/format.h>

namespace Db
{
namespace Detail
{
void ThrowMissingTable()
{
    throw DatabaseError(eDatabaseError::MissingColumn, "GameDatabase: new row in a missing table");
}
} // namespace Detail

// Refills the caller's list and returns that same list, with rows in index order. The column's
// dynamic type picks the scan; another kind throws WrongColumnKind, by which time the list has
// already been cleared.
RowList& FillInboundRows(const Column& _relation, const TableRow& _target, RowList& _result)
{
    _result.clear();
    const Table& source = _relation.GetTable();
    const DatabaseId& target = _target.Id();
    const int count = source.Count();
    if (const auto* single = dynamic_cast<const RelationColumn*>(&_relation))
    {
        for (int i = 0; i < count; ++i)
            if (single->GetRef(i).RowId == target)
                _result.push_back(source.RowAt(i));
    }
    else if (const auto* list = dynamic_cast<const RelationListColumn*>(&_relation))
    {
        for (int i = 0; i < count; ++i)
        {
            const auto& refs = list->GetRefs(i);
            // A row whose list names the target twice is still added once, as any_of gives one
            // answer per row.
            if (std::any_of(refs.begin(), refs.end(),
                            [&](const RowRef& _ref) { return _ref.RowId == target; }))
                _result.push_back(source.RowAt(i));
        }
    }
    else
        throw DatabaseError(
            eDatabaseError::WrongColumnKind,
            fmt::format("GameDatabase: {0}.{1} is not a relation", source.Name(), _relation.Name()));
    return _result;
}

OptionalRowList InboundRows(const Column& _relation, const TableRow& _target)
{
    RowList rows;
    // The call returns an lvalue reference to the local list, so std::move is needed to pass it on
    // as an rvalue.
    return NoneWhenEmpty(std::move(FillInboundRows(_relation, _target, rows)));
}

} // namespace Db
