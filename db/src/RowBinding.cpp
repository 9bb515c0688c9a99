#include "db/RowBinding.h"

#include "db/GameDatabase.h"
#include "db/Table.h"
#include "db/TableRow.h"

namespace Db
{

Table* RowBinding::BoundTable(Table* _constraint) const
{
    if (_constraint)
        return _constraint;
    const DatabaseId tableId = DatabaseId::Parse(TableIdText);
    return tableId.IsEmpty() ? nullptr : GameDatabase::Instance().FindTable(tableId);
}

DatabaseId RowBinding::BoundRowId(Table* _constraint) const
{
    if (!BindToFirstRow)
        return DatabaseId::Parse(RowIdText);
    const Table* table = BoundTable(_constraint);
    return table && table->Count() > 0 ? table->RowAt(0)->Id() : DatabaseId();
}

RowPtr RowBinding::BoundRow(Table* _constraint)
{
    if (BindToFirstRow)
    {
        const Table* table = BoundTable(_constraint);
        return table && table->Count() > 0 ? table->RowAt(0) : nullptr;
    }
    const DatabaseId id = DatabaseId::Parse(RowIdText);
    // A live row has a live table: deletion and unload both clear it.
    if (m_CachedRow && m_CachedRow->IsValid() && m_CachedRow->Id() == id)
        return m_CachedRow;
    m_CachedRow = nullptr;
    if (id.IsEmpty())
        return nullptr;
    if (const Table* table = BoundTable(_constraint))
        m_CachedRow = table->RowById(id);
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
    if (m_CachedRow && m_CachedRow->IsValid() && m_CachedRow->Id() == id)
        return m_CachedRow;
    m_CachedRow = nullptr;
    if (id.IsEmpty())
        return nullptr;
    if (const Table* table = GameDatabase::Instance().FindTable(TargetTableId()))
        m_CachedRow = table->RowById(id);
    return m_CachedRow;
}

} // namespace Db
