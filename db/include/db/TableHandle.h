#pragma once

#include "db/DatabaseId.h"
#include "db/Fwd.h"
#include "db/UnloadListener.h"

#include <cstdint>
#include <memory>

namespace Db
{

// The cached table handle of a generated class (its MetaDefault). Resolves against
// GameDatabase::Instance() on first use; the table's unload clears the cache, so the next use resolves
// again. A missing table logs (GameDatabase::GetTable) and is not cached.
class TableHandle
{
public:
    TableHandle(std::uint64_t _first, std::uint64_t _second) : m_Id(_first, _second) {}
    TableHandle(const TableHandle&) = delete;
    TableHandle& operator=(const TableHandle&) = delete;

    const DatabaseId& Id() const { return m_Id; }
    // The table, or nullptr when the database has no table with this id.
    Table* Get();
    // The table; throws DatabaseError(MissingColumn) naming the id when it is missing.
    Table& Require();
    bool IsCached() const { return m_Cached != nullptr; }

private:
    DatabaseId m_Id;
    Table* m_Cached = nullptr;
    std::shared_ptr<UnloadListener> m_Listener; // made on first resolution, reused
};

} // namespace Db
