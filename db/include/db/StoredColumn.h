#pragma once

#include "db/Column.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Db
{

// A column whose values are stored, one per row. T is the value type of the kind (ColumnKind.h).
template <class T> class StoredColumn final : public Column
{
public:
    using ValueType = T;
    // bool is read by value (std::vector<bool>); everything else by reference to the stored value,
    // valid until the table's rows change.
    using ReadType = std::conditional_t<std::is_same_v<T, bool>, bool, const T&>;

    StoredColumn(Table& _table, const ColumnSchema& _schema)
        : Column(_table, _schema), m_Default(_schema.Default.template As<T>())
    {
    }

    ReadType Get(int _index) const
    {
        CheckIndex(_index);
        return m_Values[static_cast<std::size_t>(_index)];
    }
    void Set(int _index, T _value)
    {
        CheckIndex(_index);
        if constexpr (std::is_same_v<T, std::string>)
        {
            if (Kind() == eColumnKind::RowName)
            {
                SetRowName(_index, std::move(_value));
                return;
            }
        }
        m_Values[static_cast<std::size_t>(_index)] = std::move(_value);
        RaiseChanged(_index);
    }
    const T& DefaultValue() const { return m_Default; }

    Value GetValue(int _index) const override
    {
        if constexpr (std::is_same_v<T, std::optional<float>>)
        {
            const auto& value = Get(_index);
            return value ? Value(*value) : Value();
        }
        else
            return Value(T(Get(_index)));
    }

private:
    friend class Table; // puts a new row's name in place before the row is indexed
    void InsertRow() override { m_Values.push_back(m_Default); }
    void EraseRow(int _index) override { m_Values.erase(m_Values.begin() + _index); }
    void ResetRow(int _index) override { m_Values[static_cast<std::size_t>(_index)] = m_Default; }
    // The row-name column keeps its table's name index in step.
    void SetRowName(int _index, std::string _name);

    std::vector<T> m_Values;
    T m_Default;
};

using RowNameColumn = StoredColumn<std::string>; // also String and LongText
using StringColumn = StoredColumn<std::string>;
using BoolColumn = StoredColumn<bool>;
using IntColumn = StoredColumn<std::int32_t>; // also Enum
using EnumColumn = StoredColumn<std::int32_t>;
using FloatColumn = StoredColumn<float>;
using DoubleColumn = StoredColumn<double>;
using NullableFloatColumn = StoredColumn<std::optional<float>>;
using DateTimeColumn = StoredColumn<DateTime>;
using Vector2Column = StoredColumn<Vector2>;
using ColorColumn = StoredColumn<Color>;
using HashtableColumn = StoredColumn<Hashtable>;
using BigIntegerColumn = StoredColumn<BigInteger>;
using PictureColumn = StoredColumn<PictureRef>;
using ObjectTemplateColumn = StoredColumn<ObjectTemplateRef>;

// Defined in StoredColumn.cpp for every value type above.
extern template class StoredColumn<std::string>;
extern template class StoredColumn<bool>;
extern template class StoredColumn<std::int32_t>;
extern template class StoredColumn<float>;
extern template class StoredColumn<double>;
extern template class StoredColumn<std::optional<float>>;
extern template class StoredColumn<DateTime>;
extern template class StoredColumn<Vector2>;
extern template class StoredColumn<Color>;
extern template class StoredColumn<Hashtable>;
extern template class StoredColumn<BigInteger>;
extern template class StoredColumn<PictureRef>;
extern template class StoredColumn<ObjectTemplateRef>;

} // namespace Db
