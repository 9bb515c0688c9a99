/*
 * Keeps one row factory per table id in a process-wide map, where a later registration replaces
 * the earlier one.
 */
#include "db/RowFactory.h"

#include "db/TableRow.h"

#include <unordered_map>

namespace Db
{
namespace
{

std::unordered_map<DatabaseId, RowFactory>& Factories()
{
    static std::unordered_map<DatabaseId, RowFactory> factories;
    return factories;
}

} // namespace

void RowFactories::Register(const DatabaseId& _tableId, RowFactory _factory)
{
    Factories()[_tableId] = std::move(_factory);
}

void RowFactories::Unregister(const DatabaseId& _tableId)
{
    Factories().erase(_tableId);
}

std::shared_ptr<TableRow> RowFactories::Make(const DatabaseId& _tableId)
{
    const auto it = Factories().find(_tableId);
    // An unknown table, an empty factory or a null result falls through to a plain TableRow, so
    // callers get a row.
    if (it != Factories().end() && it->second)
        if (auto row = it->second())
            return row;
    return std::make_shared<TableRow>();
}

} // namespace Db
