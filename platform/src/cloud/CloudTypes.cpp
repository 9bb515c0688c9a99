/*
 * Translates the cloud enums to and from their names and checks keys. One table per enum serves
 * both directions: ToName searches it by value through NameOf, the Parse functions by name through
 * ValueOf, so a name written by one is understood by the other.
 */
#include "platform/cloud/CloudTypes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Platform
{
namespace
{

// N must match the rows given: too many do not compile, too few leave value-initialised pairs
// whose empty name ValueOf would find for an empty text.
template <class E, std::size_t N> using NameTable = std::array<std::pair<E, std::string_view>, N>;

// These names go into the header of stored values, so changing one makes Decode refuse the files
// already written with it.
constexpr NameTable<eCloudValueType, 3> kTypeNames{{
    {eCloudValueType::Bytes, "bytes"},
    {eCloudValueType::Text, "text"},
    {eCloudValueType::Int32, "int32"},
}};

constexpr NameTable<eCloudChangeReason, 4> kReasonNames{{
    {eCloudChangeReason::ServerChange, "ServerChange"},
    {eCloudChangeReason::InitialSyncChange, "InitialSyncChange"},
    {eCloudChangeReason::QuotaViolationChange, "QuotaViolationChange"},
    {eCloudChangeReason::AccountChange, "AccountChange"},
}};

constexpr NameTable<eCloudAccountStatus, 5> kStatusNames{{
    {eCloudAccountStatus::Available, "Available"},
    {eCloudAccountStatus::NoAccount, "NoAccount"},
    {eCloudAccountStatus::Restricted, "Restricted"},
    {eCloudAccountStatus::CouldNotDetermine, "CouldNotDetermine"},
    {eCloudAccountStatus::TemporarilyUnavailable, "TemporarilyUnavailable"},
}};

template <class E, std::size_t N> std::string_view NameOf(const NameTable<E, N>& _table, E _value)
{
    const auto it =
        std::find_if(_table.begin(), _table.end(), [_value](const auto& _e) { return _e.first == _value; });
    // A value outside the table, such as a number cast to the enum, becomes "?", which no table
    // holds and which therefore does not parse back.
    return it == _table.end() ? std::string_view("?") : it->second;
}

template <class E, std::size_t N>
std::optional<E> ValueOf(const NameTable<E, N>& _table, std::string_view _name)
{
    // The comparison is exact, case included: "text" is found in kTypeNames, "Text" is not.
    const auto it =
        std::find_if(_table.begin(), _table.end(), [_name](const auto& _e) { return _e.second == _name; });
    if (it == _table.end())
        return std::nullopt;
    return it->first;
}

bool IsKeyCharacter(char _c)
{
    // Plain ASCII ranges keep the answer independent of the locale, which std::isalnum would not.
    return (_c >= 'A' && _c <= 'Z') || (_c >= 'a' && _c <= 'z') || (_c >= '0' && _c <= '9') || _c == '_' ||
           _c == '-' || _c == '.';
}

} // namespace

std::string_view ToName(eCloudValueType _type)
{
    return NameOf(kTypeNames, _type);
}
std::string_view ToName(eCloudChangeReason _reason)
{
    return NameOf(kReasonNames, _reason);
}
std::string_view ToName(eCloudAccountStatus _status)
{
    return NameOf(kStatusNames, _status);
}

std::optional<eCloudValueType> ParseCloudValueType(std::string_view _name)
{
    return ValueOf(kTypeNames, _name);
}
std::optional<eCloudChangeReason> ParseCloudChangeReason(std::string_view _name)
{
    return ValueOf(kReasonNames, _name);
}
std::optional<eCloudAccountStatus> ParseCloudAccountStatus(std::string_view _name)
{
    return ValueOf(kStatusNames, _name);
}

bool IsValidCloudKey(std::string_view _key)
{
    // The empty test comes first because front() needs a character. "a.b" passes; ".a" and "a/b"
    // do not. Refusing a leading dot also keeps the atomic writer's own temporary files from being
    // taken for keys.
    return !_key.empty() && _key.size() <= kMaxCloudKeyLength && _key.front() != '.' &&
           std::all_of(_key.begin(), _key.end(), IsKeyCharacter);
}

} // namespace Platform
