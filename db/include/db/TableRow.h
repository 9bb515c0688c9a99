#pragma once

#include "db/DatabaseId.h"
#include "db/Fwd.h"
#include "db/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace Db
{

// One row of a table. A row holds no values: they live in the table's columns at the row's index.
// Row objects are created by the table's row factory (generated code registers one per table, so the
// dynamic type is the table's DB_ class) and handed out as RowPtr. Once deleted, or once the database is
// reloaded, a row object is invalid: GetTable() is nullptr, Index() is -1 and value access throws.
class TableRow : public std::enable_shared_from_this<TableRow>
{
public:
    TableRow() = default;
    virtual ~TableRow() = default;
    TableRow(const TableRow&) = delete;
    TableRow& operator=(const TableRow&) = delete;

    const DatabaseId& Id() const { return m_Id; }
    // 0-based position in the table; moves down when an earlier row is deleted. -1 when invalid.
    int Index() const { return m_Index; }
    // The row's table, or nullptr when the row was deleted or unloaded.
    Table* GetTable() const { return m_Table; }
    bool IsValid() const { return m_Table != nullptr; }
    bool IsDeleted() const { return m_State == eState::Deleted; }
    // The database was reloaded (or a slot loaded with a rebuild) after this row was handed out.
    bool IsUnloaded() const { return m_State == eState::Unloaded; }

    // The value of the "name" column. Throws DatabaseError(InvalidRow) on an invalid row.
    const std::string& Name() const;
    void SetName(std::string _name);

    // The value of the named column at this row, converted to T (see Value::As). A missing column throws
    // DatabaseError(MissingColumn). Used by calculators.
    template <class T> T Get(std::string_view _columnName) const { return GetValue(_columnName).As<T>(); }
    Value GetValue(std::string_view _columnName) const;

    // Removes the row from its table (and so from its owner's children and from every relation read).
    // Deleting an invalid row does nothing.
    void Delete();

    RowPtr Self() { return shared_from_this(); }

    // Row equality is id equality.
    friend bool operator==(const TableRow& _a, const TableRow& _b) { return _a.m_Id == _b.m_Id; }

private:
    friend class Table;
    enum class eState : unsigned char
    {
        Detached, // made by a factory, not yet in a table
        Live,
        Deleted,
        Unloaded,
    };

    Table* m_Table = nullptr;
    int m_Index = -1;
    DatabaseId m_Id;
    eState m_State = eState::Detached;
};

// Equality of possibly-none rows: false when either is none, else id equality.
inline bool SameRow(const TableRow* _a, const TableRow* _b)
{
    return _a && _b && *_a == *_b;
}
inline bool SameRow(const RowPtr& _a, const RowPtr& _b)
{
    return SameRow(_a.get(), _b.get());
}

// Hashes a row by its id (for unordered containers of rows keyed by row equality).
struct RowIdHash
{
    std::size_t operator()(const RowPtr& _row) const noexcept
    {
        return _row ? std::hash<DatabaseId>()(_row->Id()) : 0;
    }
};

} // namespace Db
