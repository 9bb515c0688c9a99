/*
 * Gives a component a row binding that can be set from ids, from a row or to a table's first row,
 * and reads it back within the table MetaConstraint returns. The const getters may still change
 * m_Binding, as a lookup caches its row and can correct the table id.
 */
#include "db/RowBindingComponent.h"

#include "db/Errors.h"
#include "db/Table.h"

#include <engine/Log.h>
#include <fmt/format.h>

namespace Db
{

void RowBindingComponent::SetBinding(std::string _rowIdText, std::string _tableIdText, bool _bindToFirstRow)
{
    // Starting from a fresh binding also discards the row cached for the old one.
    m_Binding = RowBinding();
    m_Binding.RowIdText = std::move(_rowIdText);
    m_Binding.TableIdText = std::move(_tableIdText);
    m_Binding.BindToFirstRow = _bindToFirstRow;
}

void RowBindingComponent::BindTo(const TableRow& _row)
{
    const Table* table = _row.GetTable();
    SetBinding(_row.Id().ToString(), table != nullptr ? table->Id().ToString() : std::string());
}

void RowBindingComponent::BindToFirstRow(const DatabaseId& _tableId)
{
    SetBinding({}, _tableId.ToString(), true);
}

RowPtr RowBindingComponent::BoundRow() const
{
    return m_Binding.BoundRow(MetaConstraint());
}

DatabaseId RowBindingComponent::BoundRowId() const
{
    return m_Binding.BoundRowId(MetaConstraint());
}

Table* RowBindingComponent::BoundTable() const
{
    return m_Binding.BoundTable(MetaConstraint());
}

RowPtr RowBindingComponent::RequireBoundRow(std::string_view _member) const
{
    // For callers that cannot go on without a row: a miss is logged and then thrown, with the
    // member's name in both.
    RowPtr row = BoundRow();
    if (row)
        return row;
    const std::string message = fmt::format("{0}: no row is bound (row id \"{1}\"{2})", _member, RowIdText(),
                                            IsBoundToFirstRow() ? ", first row" : "");
    Engine::Debug::LogError(message);
    throw DatabaseError(eDatabaseError::InvalidRow, message);
}

} // namespace Db
