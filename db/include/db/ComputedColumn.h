#pragma once

#include "db/Calculator.h"
#include "db/Column.h"

#include <cstdint>
#include <memory>

namespace Db
{

// Coded and formula columns: read-only, computed by the bound calculator on every read.
template <class T> class ComputedColumn final : public Column
{
public:
    using ValueType = T;

    ComputedColumn(Table& _table, const ColumnSchema& _schema) : Column(_table, _schema) {}

    // Runs the calculator for the row at _index. An unbound column (reported when the asset loaded) looks
    // its calculator up again, logs an error once and yields T{} while none is registered.
    T Get(int _index) const;

    // Binds the registered calculator of the column's name and value type; false when there is none.
    bool Bind(const CalculatorRegistry& _registry);
    bool IsBound() const { return m_Calculator != nullptr; }

    Value GetValue(int _index) const override { return Value(Get(_index)); }

private:
    void InsertRow() override {}
    void EraseRow(int) override {}
    void ResetRow(int) override {}

    mutable std::shared_ptr<ColumnCalculator<T>> m_Calculator;
    mutable bool m_ReportedUnbound = false;
};

using CodedBoolColumn = ComputedColumn<bool>;
using CodedFloatColumn = ComputedColumn<float>;
using CodedIntColumn = ComputedColumn<std::int32_t>;
using CodedValueColumn = ComputedColumn<Value>;
using FormulaBoolColumn = ComputedColumn<bool>;
using FormulaFloatColumn = ComputedColumn<float>;
using FormulaIntColumn = ComputedColumn<std::int32_t>;
using FormulaValueColumn = ComputedColumn<Value>;
using FormulaDateTimeColumn = ComputedColumn<DateTime>;

extern template class ComputedColumn<bool>;
extern template class ComputedColumn<float>;
extern template class ComputedColumn<std::int32_t>;
extern template class ComputedColumn<Value>;
extern template class ComputedColumn<DateTime>;

} // namespace Db
