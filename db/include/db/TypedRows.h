#pragma once

#include "db/Errors.h"
#include "db/Fwd.h"
#include "db/Table.h"
#include "db/TableRow.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Db
{

// Typed forms of the table operations, for generated DB_ classes. TRow is the table's row class; rows
// whose dynamic type is not TRow (no factory registered) read as none. A null table (missing) gives none,
// an empty list or no call; creating a row in a null table throws DatabaseError(MissingColumn).

template <class TRow> using TypedRowPtr = std::shared_ptr<TRow>;
template <class TRow> using TypedRowList = std::vector<std::shared_ptr<TRow>>;
template <class TRow> using OptionalTypedRowList = std::optional<std::vector<std::shared_ptr<TRow>>>;

template <class TRow> std::shared_ptr<TRow> RowAs(const RowPtr& _row)
{
    return std::dynamic_pointer_cast<TRow>(_row);
}

// Keeps none as none; rows of another type are left out (and an all-foreign list reads as none).
template <class TRow> OptionalTypedRowList<TRow> RowsAs(const OptionalRowList& _rows)
{
    if (!_rows)
        return std::nullopt;
    TypedRowList<TRow> typed;
    typed.reserve(_rows->size());
    for (const auto& row : *_rows)
        if (auto cast = RowAs<TRow>(row))
            typed.push_back(std::move(cast));
    if (typed.empty())
        return std::nullopt;
    return typed;
}

// Clears _result, appends the rows of type TRow and returns _result.
template <class TRow> TypedRowList<TRow>& FillAs(const RowList& _rows, TypedRowList<TRow>& _result)
{
    _result.clear();
    _result.reserve(_rows.size());
    for (const auto& row : _rows)
        if (auto cast = RowAs<TRow>(row))
            _result.push_back(std::move(cast));
    return _result;
}

template <class TRow> RowPredicate TypedPredicate(const std::function<bool(const TRow&)>& _predicate)
{
    if (!_predicate)
        return {};
    return [_predicate](const TableRow& _row)
    {
        const auto* typed = dynamic_cast<const TRow*>(&_row);
        return typed && _predicate(*typed);
    };
}

template <class TRow>
RowComparison TypedComparison(const std::function<bool(const TRow&, const TRow&)>& _comparison)
{
    if (!_comparison)
        return {};
    return [_comparison](const TableRow& _a, const TableRow& _b)
    {
        const auto* a = dynamic_cast<const TRow*>(&_a);
        const auto* b = dynamic_cast<const TRow*>(&_b);
        if (!a || !b)
            return a != nullptr && b == nullptr;
        return _comparison(*a, *b);
    };
}

template <class TRow> RowInit TypedInit(const std::function<void(TRow&)>& _init)
{
    if (!_init)
        return {};
    return [_init](TableRow& _row)
    {
        if (auto* typed = dynamic_cast<TRow*>(&_row))
            _init(*typed);
    };
}

template <class TRow>
std::shared_ptr<TRow> FindFirstAs(const Table* _table, const std::function<bool(const TRow&)>& _predicate)
{
    if (!_table)
        return nullptr;
    return RowAs<TRow>(_table->FindFirst(TypedPredicate<TRow>(_predicate)));
}

template <class TRow>
TypedRowList<TRow>& FindAllAs(const Table* _table, TypedRowList<TRow>& _result,
                              const std::function<bool(const TRow&)>& _predicate = {},
                              const std::function<bool(const TRow&, const TRow&)>& _comparison = {})
{
    if (!_table)
    {
        _result.clear();
        return _result;
    }
    RowList rows;
    _table->FindAll(rows, TypedPredicate<TRow>(_predicate), TypedComparison<TRow>(_comparison));
    return FillAs<TRow>(rows, _result);
}

template <class TRow>
void ForEachAs(const Table* _table, const std::function<void(TRow&)>& _action,
               const std::function<bool(const TRow&)>& _predicate = {},
               const std::function<bool(const TRow&, const TRow&)>& _comparison = {})
{
    if (!_table || !_action)
        return;
    _table->ForEach(
        [&_action](TableRow& _row)
        {
            if (auto* typed = dynamic_cast<TRow*>(&_row))
                _action(*typed);
        },
        TypedPredicate<TRow>(_predicate), TypedComparison<TRow>(_comparison));
}

namespace Detail
{
[[noreturn]] void ThrowMissingTable();
}

template <class TRow>
std::shared_ptr<TRow> NewRowAs(Table* _table, const std::function<void(TRow&)>& _init = {})
{
    if (!_table)
        Detail::ThrowMissingTable();
    return RowAs<TRow>(_table->NewRow(TypedInit<TRow>(_init)));
}

template <class TRow>
std::shared_ptr<TRow> NewRowAs(Table* _table, const DatabaseId& _rowId,
                               const std::function<void(TRow&)>& _init = {})
{
    if (!_table)
        Detail::ThrowMissingTable();
    return RowAs<TRow>(_table->NewRow(_rowId, TypedInit<TRow>(_init)));
}

template <class TRow>
std::shared_ptr<TRow> NewRowUnderAs(Table* _table, const TableRow& _owner,
                                    const std::function<void(TRow&)>& _init = {})
{
    if (!_table)
        Detail::ThrowMissingTable();
    return RowAs<TRow>(_table->NewRow(_owner, TypedInit<TRow>(_init)));
}

template <class TRow>
std::shared_ptr<TRow> NewRowUnderAs(Table* _table, const TableRow& _owner, const DatabaseId& _rowId,
                                    const std::function<void(TRow&)>& _init = {})
{
    if (!_table)
        Detail::ThrowMissingTable();
    return RowAs<TRow>(_table->NewRow(_owner, _rowId, TypedInit<TRow>(_init)));
}

// Inbound relation query: the rows of the relation column's table whose relation (single or list, to a
// table or a view) points at _target, in row order, or none.
OptionalRowList InboundRows(const Column& _relation, const TableRow& _target);
// The same into a caller's list (cleared first; empty, never none).
RowList& FillInboundRows(const Column& _relation, const TableRow& _target, RowList& _result);

} // namespace Db
