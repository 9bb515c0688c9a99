#pragma once

#include "db/Fwd.h"
#include "db/TableRow.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace Db
{

// The table row behind a typed row pointer: a DB_ class is a TableRow; a view interface (DB_View...) is
// cross-cast to the row object that implements it.
template <class T> const TableRow* RowOf(const T* _row)
{
    if constexpr (std::is_base_of_v<TableRow, T>)
        return _row;
    else
        return dynamic_cast<const TableRow*>(_row);
}

// The argument of a generated relation setter: a row of T as a pointer, a shared pointer or a reference,
// or none (nullptr). T may be incomplete where the setter is declared.
template <class T> class RowArg
{
public:
    RowArg(std::nullptr_t) {}
    RowArg(const T* _row) : m_Row(_row) {}
    RowArg(const T& _row) : m_Row(&_row) {}
    template <class U>
    requires std::is_convertible_v<U*, const T*> RowArg(const std::shared_ptr<U>& _row) : m_Row(_row.get()) {}

    const T* Get() const { return m_Row; }
    // Needs T complete (the generated .cpp).
    const TableRow* Row() const { return RowOf(m_Row); }

private:
    const T* m_Row = nullptr;
};

// A typed list (of DB_ rows or of a view) as the runtime's row list.
template <class T> RowList ToRowList(const std::vector<std::shared_ptr<T>>& _rows)
{
    RowList rows;
    rows.reserve(_rows.size());
    for (const auto& row : _rows)
    {
        if constexpr (std::is_base_of_v<TableRow, T>)
            rows.push_back(row);
        else
            rows.push_back(std::dynamic_pointer_cast<TableRow>(row));
    }
    return rows;
}

} // namespace Db
