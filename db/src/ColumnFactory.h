#pragma once

#include "db/Column.h"

#include <memory>

namespace Db
{

// The column object of a schema column: the class that stores or computes its kind.
std::unique_ptr<Column> MakeColumn(Table& _table, const ColumnSchema& _schema);

// Stores a value read from the asset or from slot bytes into a stored, non-relation column
// (DatabaseError TypeMismatch when the value does not fit the column).
void AssignValue(Column& _column, int _index, const Value& _value);

} // namespace Db
