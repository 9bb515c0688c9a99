#pragma once

#include <stdexcept>
#include <string>

namespace Db
{

enum class eDatabaseError
{
    MissingColumn,      // no column with that id or name
    WrongColumnKind,    // the column exists but is of another kind or value type
    RowIndexOutOfRange, // index outside 0 .. count - 1 (also: the index of a deleted or stale row)
    InvalidRow,         // a deleted or stale row, or none, used where a live row is needed
    WrongTable,         // a row of another table than the column or owner expects
    TypeMismatch,       // a value asked for in a type it cannot be converted to
    NotNested,          // an owner given for a top-level table
    WrongThread,        // called off the main thread
    UnknownSlot,        // a save slot name that the asset does not configure
    DuplicateId,        // a new row with an id that the table already holds
    BadAsset,           // the database asset cannot be read or is inconsistent
};

// Programmer and build errors of the database (the generated classes and the asset are made together,
// so none of these is a run-time condition). Bad save bytes are not reported this way: see SlotLoad.h.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(eDatabaseError _code, const std::string& _message)
        : std::runtime_error(_message), m_Code(_code)
    {
    }
    eDatabaseError Code() const { return m_Code; }

private:
    eDatabaseError m_Code;
};

} // namespace Db
