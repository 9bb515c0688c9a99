/*
 * Resolves ids stored as text to live rows and remembers the last row found. The cached row is
 * tested before each use, so a changed id, a deletion or a reload leads to a fresh lookup. A table
 * passed as constraint takes precedence over the stored table id.
 */
#include "db/RowBinding.h"

#include "db/GameDatabase.h"
#include "db/Table.h"
#include "db/TableRow.h"

namespace Db
{
namespace
{

// The cached row while it is live and carries the id (a live row has a live table: deletion and unload
// both clear it); otherwise the cache is dropped.
bool KeepCached(RowPtr& _cached, const DatabaseId& _id)
{
    if (_cached && _cached->IsValid() && _cached->Id() == _id)
        return true;
    _cached = nullptr;
    return false;
}

} // namespace

Table* RowBinding::BoundTable(Table* _constraint) const
{
    if (_constraint)
        return _constraint;
    const DatabaseId tableId = DatabaseId::Parse(TableIdText);
    return tableId.IsEmpty() ? nullptr : GameDatabase::Instance().FindTable(tableId);
}

DatabaseId RowBinding::BoundRowId(Table* _constraint) const
{
    // The parsed id is returned without checking that such a row exists.
    if (!BindToFirstRow)
        return DatabaseId::Parse(RowIdText);
    const Table* table = BoundTable(_constraint);
    return table && table->Count() > 0 ? table->RowAt(0)->Id() : DatabaseId();
}

RowPtr RowBinding::BoundRow(Table* _constraint)
{
    // The first row is not cached, since another row may take that place.
    if (BindToFirstRow)
    {
        const Table* table = BoundTable(_constraint);
        return table && table->Count() > 0 ? table->RowAt(0) : nullptr;
    }
    const DatabaseId id = DatabaseId::Parse(RowIdText);
    // KeepCached must run first: it drops an outdated row, so an empty id returns null here.
    if (KeepCached(m_CachedRow, id) || id.IsEmpty())
        return m_CachedRow;
    if (const Table* table = BoundTable(_constraint))
        m_CachedRow = table->RowById(id);
    // A miss in the bound table widens the search to all tables. A hit there rewrites TableIdText,
    // so later lookups go straight to the right table.
    if (!m_CachedRow)
    {
        RowPtr found = GameDatabase::Instance().FindRowInAnyTable(id);
        if (found && _constraint && found->GetTable()->Id() != _constraint->Id())
            found = nullptr;
        if (found)
            TableIdText = found->GetTable()->Id().ToString();
        m_CachedRow = std::move(found);
    }
    return m_CachedRow;
}

RowPtr RowReferenceBase::ReferencedRowUntyped()
{
    const DatabaseId id = DatabaseId::Parse(RowIdText);
    if (KeepCached(m_CachedRow, id) || id.IsEmpty())
        return m_CachedRow;
    if (const Table* table = GameDatabase::Instance().FindTable(TargetTableId()))
        m_CachedRow = table->RowById(id);
    return m_CachedRow;
}

} // namespace Db
