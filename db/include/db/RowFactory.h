#pragma once

#include "db/DatabaseId.h"
#include "db/Fwd.h"

#include <functional>
#include <memory>

namespace Db
{

// Makes the row objects of one table. Generated code registers one per table (returning its DB_ class);
// a table without one gets plain TableRow objects.
using RowFactory = std::function<std::shared_ptr<TableRow>()>;

class RowFactories
{
public:
    // Registering a table again replaces its factory. Takes effect for rows made afterwards.
    static void Register(const DatabaseId& _tableId, RowFactory _factory);
    static void Unregister(const DatabaseId& _tableId);
    // The factory of the table, or the default one.
    static std::shared_ptr<TableRow> Make(const DatabaseId& _tableId);
};

} // namespace Db
