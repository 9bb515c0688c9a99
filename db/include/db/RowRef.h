#pragma once

#include "db/DatabaseId.h"

namespace Db
{

// A stored reference to a row: the id of its table and its row id. Both empty for none.
struct RowRef
{
    DatabaseId TableId;
    DatabaseId RowId;

    bool IsEmpty() const { return RowId.IsEmpty(); }
    friend bool operator==(const RowRef&, const RowRef&) = default;
};

} // namespace Db
