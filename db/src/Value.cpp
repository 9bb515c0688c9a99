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

} // namespace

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
    return RequireNumber(*this, "bool") != 0.0;
}

std::int32_t Value::ToInt() const
{
    if (const auto* i = std::get_if<std::int32_t>(&m_Storage))
        return *i;
    const double number = std::trunc(RequireNumber(*this, "int"));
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
    if (const auto* big = std::get_if<BigInteger>(&m_Storage))
        return *big;
    if (const auto* i = std::get_if<std::int32_t>(&m_Storage))
        return BigInteger(static_cast<long>(*i));
    return BigInt::FromDouble(RequireNumber(*this, "big integer"));
}

std::string Value::ToText() const
{
    if (IsNone())
        return {};
    if (const auto* text = std::get_if<std::string>(&m_Storage))
        return *text;
    Detail::ThrowTypeMismatch("text");
}

DateTime Value::ToDateTime() const
{
    if (IsNone())
        return DateTime();
    if (const auto* time = std::get_if<DateTime>(&m_Storage))
        return *time;
    Detail::ThrowTypeMismatch("date and time");
}

TimeSpan Value::ToTimeSpan() const
{
    if (IsNone())
        return TimeSpan();
    if (const auto* span = std::get_if<TimeSpan>(&m_Storage))
        return *span;
    Detail::ThrowTypeMismatch("time span");
}

RowPtr Value::ToRow() const
{
    if (IsNone())
        return nullptr;
    if (const auto* row = std::get_if<RowPtr>(&m_Storage))
        return *row;
    Detail::ThrowTypeMismatch("row");
}

OptionalRowList Value::ToRowList() const
{
    if (IsNone())
        return std::nullopt;
    if (const auto* list = std::get_if<RowList>(&m_Storage))
        return *list;
    Detail::ThrowTypeMismatch("row list");
}

} // namespace Db
