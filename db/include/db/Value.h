#pragma once

#include "db/BigInteger.h"
#include "db/DateTime.h"
#include "db/Fwd.h"
#include "db/TimeSpan.h"
#include "db/ValueTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>

namespace Db
{

// An untyped value: what an untyped coded or formula column yields, and what a read by column name
// yields before conversion. std::monostate is none (an empty relation, an empty list, a null float).
class Value
{
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, float, double, std::string, BigInteger,
                                 DateTime, TimeSpan, Vector2, Color, Hashtable, PictureRef, ObjectTemplateRef,
                                 RowPtr, RowList, Engine::IdentifiedObject*>;

    Value() = default;
    template <class T>
    requires std::is_constructible_v<Storage, T&&> Value(T&& _value) : m_Storage(std::forward<T>(_value)) {}

    bool IsNone() const;
    const Storage& Raw() const { return m_Storage; }
    template <class T> bool Holds() const { return std::holds_alternative<T>(m_Storage); }
    template <class T> const T* TryGet() const { return std::get_if<T>(&m_Storage); }

    // Conversions used by calculators and by reads by column name. Numbers convert between bool, int,
    // float, double and big integer (fractions dropped toward zero); an enum is read from its int.
    // Anything else that does not hold the asked type throws DatabaseError(TypeMismatch), except that
    // none converts to an empty text, a null row, a none list or a null object.
    bool ToBool() const;
    std::int32_t ToInt() const;
    float ToFloat() const;
    double ToDouble() const;
    BigInteger ToBigInteger() const;
    std::string ToText() const;
    DateTime ToDateTime() const;
    TimeSpan ToTimeSpan() const;
    RowPtr ToRow() const;
    OptionalRowList ToRowList() const;

    template <class T> T As() const;

private:
    Storage m_Storage;
};

namespace Detail
{
[[noreturn]] void ThrowTypeMismatch(const char* _wanted);
}

template <class T> T Value::As() const
{
    if constexpr (std::is_same_v<T, Value>)
        return *this;
    else if constexpr (std::is_same_v<T, bool>)
        return ToBool();
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(ToInt());
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return ToInt();
    else if constexpr (std::is_same_v<T, float>)
        return ToFloat();
    else if constexpr (std::is_same_v<T, double>)
        return ToDouble();
    else if constexpr (std::is_same_v<T, BigInteger>)
        return ToBigInteger();
    else if constexpr (std::is_same_v<T, std::string>)
        return ToText();
    else if constexpr (std::is_same_v<T, DateTime>)
        return ToDateTime();
    else if constexpr (std::is_same_v<T, TimeSpan>)
        return ToTimeSpan();
    else if constexpr (std::is_same_v<T, RowPtr>)
        return ToRow();
    else if constexpr (std::is_same_v<T, OptionalRowList>)
        return ToRowList();
    else if constexpr (std::is_same_v<T, std::optional<float>>)
        return IsNone() ? std::optional<float>() : std::optional<float>(ToFloat());
    else
    {
        if (IsNone())
            return T{};
        if (const T* value = TryGet<T>())
            return *value;
        Detail::ThrowTypeMismatch(typeid(T).name());
    }
}

} // namespace Db
