/*
 * Converts one JSON value into the Value type that fits a column's kind. ParseAssetValue switches
 * on the kind and tests the JSON type before each read, so a misfit becomes an error text and not
 * a JSON exception. Failures leave through Fail, which fills the caller's error and returns an
 * empty optional. That differs from an optional holding an empty Value, which is a successful
 * none.
 */
#include "AssetDocument.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Db
{
namespace
{

using Json = nlohmann::json;

// Lets a check report and return in one statement. Success leaves _error untouched, so callers
// must judge by the optional and not by the text.
std::optional<Value> Fail(std::string& _error, std::string _what)
{
    _error = std::move(_what);
    return std::nullopt;
}

// The length must match exactly. Elements are written as they are checked, so [1, "a"] sets the
// first float and then returns false; the output counts only after true.
bool FloatArray(const Json& _json, std::size_t _size, float* _out)
{
    if (!_json.is_array() || _json.size() != _size)
        return false;
    for (std::size_t i = 0; i < _size; ++i)
    {
        if (!_json[i].is_number())
            return false;
        _out[i] = _json[i].get<float>();
    }
    return true;
}

// Flat by design of HashtableValue: a nested object or array ends in an error that names its key.
std::optional<Value> HashtableOf(const Json& _json, std::string& _error)
{
    if (!_json.is_object())
        return Fail(_error, "a hashtable is an object");
    Hashtable table;
    for (const auto& [key, value] : _json.items())
    {
        // A null entry keeps its key in the table, unlike a key that is absent. Further down,
        // integers must be tested before numbers, because is_number is true for both: 3 becomes an
        // int64 and 3.0 a double.
        if (value.is_null())
            table[key] = std::monostate();
        else if (value.is_boolean())
            table[key] = value.get<bool>();
        else if (value.is_number_integer())
            table[key] = value.get<std::int64_t>();
        else if (value.is_number())
            table[key] = value.get<double>();
        else if (value.is_string())
            table[key] = value.get<std::string>();
        else
            return Fail(_error,
                        fmt::format("hashtable entry \"{0}\" is not null, bool, number or text", key));
    }
    return Value(std::move(table));
}

} // namespace

std::optional<Value> ParseAssetValue(const Json& _json, const ColumnSchema& _column,
                                     const DatabaseSchema& _schema, std::string& _error)
{
    switch (_column.Kind)
    {
    case eColumnKind::Bool:
        if (!_json.is_boolean())
            return Fail(_error, "expected true or false");
        return Value(_json.get<bool>());
    case eColumnKind::Int32:
    {
        // Goes by how the number is written, so 1.0 is refused although it has no fraction.
        if (!_json.is_number_integer())
            return Fail(_error, "expected an integer");
        const auto number = _json.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            return Fail(_error, "outside int32");
        return Value(static_cast<std::int32_t>(number));
    }
    case eColumnKind::Float:
        // Integers are accepted too, so 2 may be written for 2.0.
        if (!_json.is_number())
            return Fail(_error, "expected a number");
        return Value(_json.get<float>());
    case eColumnKind::Double:
        if (!_json.is_number())
            return Fail(_error, "expected a number");
        return Value(_json.get<double>());
    case eColumnKind::NullableFloat:
        // Returns a filled optional with none inside, so null is a valid value here and not a
        // failure.
        if (_json.is_null())
            return Value();
        if (!_json.is_number())
            return Fail(_error, "expected a number or null");
        return Value(_json.get<float>());
    case eColumnKind::String:
    case eColumnKind::LongText:
        if (!_json.is_string())
            return Fail(_error, "expected a text");
        return Value(_json.get<std::string>());
    case eColumnKind::Picture:
        if (!_json.is_string())
            return Fail(_error, "expected an asset path");
        return Value(PictureRef{_json.get<std::string>()});
    case eColumnKind::ObjectTemplate:
        if (!_json.is_string())
            return Fail(_error, "expected an asset path");
        return Value(ObjectTemplateRef{_json.get<std::string>()});
    case eColumnKind::DateAndTime:
    {
        if (!_json.is_string())
            return Fail(_error, "expected a date-time text");
        const auto time = DateTime::ParseIso(_json.get<std::string>());
        if (!time)
            return Fail(_error, fmt::format("\"{0}\" is not a date-time", _json.get<std::string>()));
        return Value(*time);
    }
    case eColumnKind::Enum:
    {
        const EnumSchema* type = _schema.FindEnum(_column.Enum);
        // A null type, when the enum is not in the schema, skips both branches and ends in the
        // general error below.
        if (_json.is_number_integer() && type)
        {
            const auto number = _json.get<std::int64_t>();
            // Compares in 64 bits, so 4294967297 does not match an entry numbered 1, as it would
            // after narrowing.
            for (const auto& entry : type->Values)
                if (entry.Number == number)
                    return Value(entry.Number);
            return Fail(_error, fmt::format("{0} is no value of {1}", number, _column.Enum));
        }
        if (_json.is_string() && type)
        {
            // Name and number give the same result: the entry's int32 number, which Value::As
            // later casts to the enum type. Names must match exactly, including case.
            for (const auto& entry : type->Values)
                if (entry.Name == _json.get<std::string>())
                    return Value(entry.Number);
            return Fail(_error,
                        fmt::format("\"{0}\" is no value of {1}", _json.get<std::string>(), _column.Enum));
        }
        return Fail(_error, "expected an enum value name or number");
    }
    case eColumnKind::Vector2D:
    {
        float xy[2];
        if (!FloatArray(_json, 2, xy))
            return Fail(_error, "expected [x, y]");
        return Value(Vector2{xy[0], xy[1]});
    }
    case eColumnKind::Colour:
    {
        float rgba[4];
        if (!FloatArray(_json, 4, rgba))
            return Fail(_error, "expected [r, g, b, a]");
        return Value(Color{rgba[0], rgba[1], rgba[2], rgba[3]});
    }
    case eColumnKind::KeyValueTable:
        return HashtableOf(_json, _error);
    case eColumnKind::BigNumber:
    {
        BigInteger value;
        // Goes through the decimal text of the number. The parser reads integers beyond 64 bits as
        // floating point, so 18446744073709551616 fails this test and has to be written as a
        // quoted text.
        if (_json.is_number_integer())
            return Value(BigInteger(_json.dump()));
        if (_json.is_string() && BigInt::TryParse(_json.get<std::string>(), value))
            return Value(std::move(value));
        return Fail(_error, "expected a decimal text or an integer");
    }
    // Kinds without a case, such as relations, end here. A new stored kind with a plain value
    // needs its own case, or its defaults are refused.
    default:
        return Fail(_error, fmt::format("kind {0} has no plain value", KindName(_column.Kind)));
    }
}

} // namespace Db
