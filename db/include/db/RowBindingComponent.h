#pragma once

#include "db/DatabaseId.h"
#include "db/Fwd.h"
#include "db/RowBinding.h"
#include "db/TableRow.h"

#include "engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Db
{

// A scene component that stands for one row of a table. The generated MB_<Table> classes derive from it
// and expose the columns of the bound row. The binding (row id text, table id text, first-row flag) is
// scene data: it is set when the scene is built and not changed at run time. Resolution follows
// RowBinding: the cached row while it is live, else a lookup by the stored id, so a deleted row reads as
// none and a reloaded database is found again without any call on the component.
class RowBindingComponent : public Engine::Component
{
public:
    RowBindingComponent() = default;

    // Scene data. Ids in their 22-character text form; any other text reads as the empty id.
    const std::string& RowIdText() const { return m_Binding.RowIdText; }
    const std::string& TableIdText() const { return m_Binding.TableIdText; }
    bool IsBoundToFirstRow() const { return m_Binding.BindToFirstRow; }
    void SetBinding(std::string _rowIdText, std::string _tableIdText = {}, bool _bindToFirstRow = false);
    // Scene building: to this row (its id and its table's id), or to the first row of a table.
    void BindTo(const TableRow& _row);
    void BindToFirstRow(const DatabaseId& _tableId);

    // The bound row, or none (see RowBinding::BoundRow).
    RowPtr BoundRow() const;
    // With the first-row flag: the id of BoundTable's first row, or the empty id. Otherwise the stored id,
    // whether or not that row exists.
    DatabaseId BoundRowId() const;
    // MetaConstraint() when it gives a table, else the table named by TableIdText(), else nullptr.
    Table* BoundTable() const;
    // The table that bound rows must belong to; nullptr (no restriction) here, the class's table in MB_.
    virtual Table* MetaConstraint() const { return nullptr; }

protected:
    // The bound row, for an access to _member ("MB_CurrencyBalance.Amount"). With none: logs an error
    // naming the member and the stored id, and throws DatabaseError(InvalidRow); nothing is read or written.
    RowPtr RequireBoundRow(std::string_view _member) const;

private:
    // Resolving caches the row; reads stay const for callers.
    mutable RowBinding m_Binding;
};

// Finding the component of a row in a list that the caller holds: the first component whose BoundRowId
// equals the id (both halves), whose BoundRowId text equals the text, or whose BoundRow equals the row.
// nullptr when none matches.
template <class T> T* FindBoundComponent(const std::vector<T*>& _components, const DatabaseId& _rowId)
{
    for (T* component : _components)
        if (component != nullptr && component->BoundRowId() == _rowId)
            return component;
    return nullptr;
}

template <class T> T* FindBoundComponent(const std::vector<T*>& _components, std::string_view _rowIdText)
{
    for (T* component : _components)
        if (component != nullptr && component->BoundRowId().ToString() == _rowIdText)
            return component;
    return nullptr;
}

template <class T> T* FindBoundComponent(const std::vector<T*>& _components, const TableRow& _row)
{
    for (T* component : _components)
        if (component != nullptr && SameRow(component->BoundRow().get(), &_row))
            return component;
    return nullptr;
}

} // namespace Db
