#pragma once

#include "db/RowBinding.h"
#include "db/TypedRows.h"

namespace Db
{

// RowReference<DB_T>: generated DB_T_RC classes derive from it and override TargetTableId().
template <class TRow> class RowReference : public RowReferenceBase
{
public:
    std::shared_ptr<TRow> ReferencedRow() { return RowAs<TRow>(ReferencedRowUntyped()); }
};

} // namespace Db
