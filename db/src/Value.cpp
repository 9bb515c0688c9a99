/*
 * Converts a stored variant to the type the caller asks for. Numeric targets accept any numeric
 * alternative and mostly go through a double, while the other targets need exactly their own type.
 * A none value becomes zero, an empty value or nullopt, and anything unsuitable throws
 * TypeMismatch.
 */
#include "db/Value.h"

#include "db/Errors.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Db
{
namespace Detail
{
void ThrowTypeMismatch(const char* _wanted)
{
    throw DatabaseError(eDatabaseError::TypeMismatch,
                        fmt::format("GameDatabase: value is not a {0}", _wanted));
}
} // namespace Detail

namespace
{

// Numbers as a double, or nothing for a value that is not a number.
std::optional<double> NumberOf(const Value::Storage& _value)
{
    if (const auto* b = std::get_if<bool>(&_value))
        return *b ? 1.0 : 0.0;
    if (const auto* i = std::get_if<std::int32_t>(&_value))
        return *i;
    if (const auto* f = std::get_if<float>(&_value))
        return *f;
    if (const auto* d = std::get_if<double>(&_value))
        return *d;
    if (const auto* big = std::get_if<BigInteger>(&_value))
        return BigInt::ToDouble(*big);
    return std::nullopt;
}

double RequireNumber(const Value& _value, const char* _wanted)
{
    if (_value.IsNone())
        return 0.0;
    const auto number = NumberOf(_value.Raw());
    if (!number)
        Detail::ThrowTypeMismatch(_wanted);
    return *number;
}

// None gives T's zero value; another alternative than T is a mismatch.
template <class T> T HeldOrZero(const Value& _value, const char* _wanted)
{
    // Tested before the held type, so an empty row list read as text gives an empty string and not
    // a mismatch.
    if (_value.IsNone())
        return T{};
    if (const T* held = _value.TryGet<T>())
        return *held;
    Detail::ThrowTypeMismatch(_wanted);
}

} // namespace

// A null row, an empty row list and a null object count as none, just like the empty alternative.
// Empty text and the number 0 do not.
bool Value::IsNone() const
{
    if (std::holds_alternative<std::monostate>(m_Storage))
        return true;
    if (const auto* row = std::get_if<RowPtr>(&m_Storage))
        return *row == nullptr;
    if (const auto* list = std::get_if<RowList>(&m_Storage))
        return list->empty();
    if (const auto* object = std::get_if<Engine::IdentifiedObject*>(&m_Storage))
        return *object == nullptr;
    return false;
}

bool Value::ToBool() const
{
    // No rounding takes place, so 0.5 is true; NaN is true as well, since it compares unequal to
    // 0.
    return RequireNumber(*this, "bool") != 0.0;
}

std::int32_t Value::ToInt() const
{
    if (const auto* i = std::get_if<std::int32_t>(&m_Storage))
        return *i;
    // The fraction is dropped before the range check: 2147483647.9 becomes 2147483647 and passes,
    // while 2147483648.0 throws.
    const double number = std::trunc(RequireNumber(*this, "int"));
    // Written as a negated "in range" test so that NaN, which fails both comparisons, throws too
    // instead of reaching the cast.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()))
        Detail::ThrowTypeMismatch("int (out of range)");
    return static_cast<std::int32_t>(number);
}

float Value::ToFloat() const
{
    return static_cast<float>(RequireNumber(*this, "float"));
}

double Value::ToDouble() const
{
    return RequireNumber(*this, "double");
}

BigInteger Value::ToBigInteger() const
{
    // Returned directly because a double holds whole numbers exactly only up to 2^53, so a longer
    // value would lose digits.
    if (const auto* big = std::get_if<BigInteger>(&m_Storage))
        return *big;
    if (const auto* i = std::get_if<std::int32_t>(&m_Storage))
        return BigInteger(static_cast<long>(*i));
    return BigInt::FromDouble(RequireNumber(*this, "big integer"));
}

std::string Value::ToText() const
{
    return HeldOrZero<std::string>(*this, "text");
}
DateTime Value::ToDateTime() const
{
    return HeldOrZero<DateTime>(*this, "date and time");
}
TimeSpan Value::ToTimeSpan() const
{
    return HeldOrZero<TimeSpan>(*this, "time span");
}
RowPtr Value::ToRow() const
{
    return HeldOrZero<RowPtr>(*this, "row");
}

// A returned list has at least one row, since an empty list counts as none and gives nullopt.
OptionalRowList Value::ToRowList() const
{
    if (IsNone())
        return std::nullopt;
    return HeldOrZero<RowList>(*this, "row list");
}

} // namespace Db
