/*
 * Row accessors that find their data through the owning table, using the row's index into the
 * table's columns. A null m_Table marks a row that can no longer be used: reads and renames then
 * throw InvalidRow, while Delete does nothing.
 */
#include "db/TableRow.h"

#include "db/Errors.h"
#include "db/StoredColumn.h"
#include "db/Table.h"

#include <fmt/format.h>

namespace Db
{
namespace
{

[[noreturn]] void ThrowInvalid(const TableRow& _row)
{
    throw DatabaseError(eDatabaseError::InvalidRow,
                        fmt::format("GameDatabase: row {0} is {1}", _row.Id().ToString(),
                                    _row.IsDeleted() ? "deleted" : "no longer loaded"));
}

} // namespace

const std::string& TableRow::Name() const
{
    if (!m_Table)
        ThrowInvalid(*this);
    // The static_cast is unchecked and relies on the table's name column being a RowNameColumn.
    return static_cast<const RowNameColumn*>(m_Table->m_NameColumn)->Get(m_Index);
}

void TableRow::SetName(std::string _name)
{
    if (!m_Table)
        ThrowInvalid(*this);
    static_cast<RowNameColumn*>(m_Table->m_NameColumn)->Set(m_Index, std::move(_name));
}

Value TableRow::GetValue(std::string_view _columnName) const
{
    if (!m_Table)
        ThrowInvalid(*this);
    // An unknown column name throws MissingColumn, so a caller can tell it from a column that
    // holds no value.
    const Column* column = m_Table->FindColumn(_columnName);
    if (!column)
        throw DatabaseError(
            eDatabaseError::MissingColumn,
            fmt::format("GameDatabase: table {0} has no column \"{1}\"", m_Table->Name(), _columnName));
    return column->GetValue(m_Index);
}

void TableRow::Delete()
{
    if (m_Table)
        m_Table->DeleteRow(*this);
}

} // namespace Db
