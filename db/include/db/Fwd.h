#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine
{
class IdentifiedObject;
}

namespace Db
{

class Column;
class GameDatabase;
class Table;
class TableRow;
class View;

// Rows are handed out shared; holders that must not keep a row alive keep a WeakRow. A row object stays
// valid memory for as long as anyone holds it, and reports IsValid() false once deleted or unloaded.
using RowPtr = std::shared_ptr<TableRow>;
using WeakRow = std::weak_ptr<TableRow>;
using RowList = std::vector<RowPtr>;
// Children, multiple-relation and inbound reads: std::nullopt is "none" (no rows); an engaged value is
// never empty. Fill* variants write into a caller's RowList instead, which may be empty but is never none.
using OptionalRowList = std::optional<RowList>;

// A read's list as the read returns it: none when it holds no row.
inline OptionalRowList NoneWhenEmpty(RowList _rows)
{
    if (_rows.empty())
        return std::nullopt;
    return _rows;
}

using RowPredicate = std::function<bool(const TableRow&)>;
// Strict weak ordering, "a before b".
using RowComparison = std::function<bool(const TableRow&, const TableRow&)>;
using RowAction = std::function<void(TableRow&)>;
// Receives a new row before its table announces it.
using RowInit = std::function<void(TableRow&)>;

} // namespace Db
