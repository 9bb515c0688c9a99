/*
 * Looks a table up on first use and keeps the pointer until the listener handed to the database
 * fires and clears it, after which the next call looks it up again.
 */
#include "db/TableHandle.h"

#include "db/Errors.h"
#include "db/GameDatabase.h"

#include <fmt/format.h>

namespace Db
{

Table* TableHandle::Get()
{
    if (m_Cached)
        return m_Cached;
    if (!m_Listener)
        m_Listener = std::make_shared<UnloadListener>([this] { m_Cached = nullptr; });
    // A null result is not remembered: a missing table is looked up again on each call.
    m_Cached = GameDatabase::Instance().GetTable(m_Id, m_Listener);
    return m_Cached;
}

Table& TableHandle::Require()
{
    if (Table* table = Get())
        return *table;
    throw DatabaseError(eDatabaseError::MissingColumn,
                        fmt::format("GameDatabase: table {0} is missing", m_Id.ToString()));
}

} // namespace Db
