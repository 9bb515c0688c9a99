#pragma once

#include "db/ColumnKind.h"
#include "db/DatabaseId.h"
#include "db/Table.h"
#include "db/TableHandle.h"
#include "db/UnloadListener.h"

#include <cstdint>
#include <memory>

namespace Db
{

// The cached column handle of a generated class (its _<Field>). TColumn is the column class of the kind
// (StoredColumn.h aliases, RelationColumn, RelationListColumn, ChildrenColumn, SceneObjectColumn,
// ComputedColumn<T>). Resolved in the table of its TableHandle on first use; the column's unload clears
// the cache. A missing table or column, or a column of another kind or class, throws DatabaseError.
template <class TColumn> class ColumnHandle
{
public:
    ColumnHandle(TableHandle& _table, std::uint64_t _first, std::uint64_t _second, eColumnKind _kind)
        : m_Table(_table), m_Id(_first, _second), m_Kind(_kind)
    {
    }
    ColumnHandle(const ColumnHandle&) = delete;
    ColumnHandle& operator=(const ColumnHandle&) = delete;

    const DatabaseId& Id() const { return m_Id; }
    bool IsCached() const { return m_Cached != nullptr; }

    TColumn& Get()
    {
        if (m_Cached)
            return *m_Cached;
        Table& table = m_Table.Require();
        if (!m_Listener)
            m_Listener = std::make_shared<UnloadListener>([this] { m_Cached = nullptr; });
        m_Cached = &table.GetColumn<TColumn>(m_Id, m_Kind, m_Listener);
        return *m_Cached;
    }
    TColumn* operator->() { return &Get(); }

private:
    TableHandle& m_Table;
    DatabaseId m_Id;
    eColumnKind m_Kind;
    TColumn* m_Cached = nullptr;
    std::shared_ptr<UnloadListener> m_Listener;
};

} // namespace Db
