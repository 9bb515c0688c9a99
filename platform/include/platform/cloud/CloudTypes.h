#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

// The type a value was stored with; a read of another type finds nothing.
enum class eCloudValueType
{
    Bytes,
    Text,
    Int32,
};

// Why the store's data changed under the game.
enum class eCloudChangeReason
{
    ServerChange,
    InitialSyncChange,
    QuotaViolationChange,
    AccountChange,
};

enum class eCloudAccountStatus
{
    Available,
    NoAccount,
    Restricted,
    CouldNotDetermine,
    TemporarilyUnavailable,
};

// The account the store works for.
struct CloudUser
{
    std::string Id;
    eCloudAccountStatus AccountStatus = eCloudAccountStatus::Available;
};

struct CloudEntry
{
    std::string Key;
    eCloudValueType Type = eCloudValueType::Bytes;
};

// Names as written in files, settings, the command line and log lines: "bytes", "text", "int32"; the
// reasons and statuses as their enumerator names ("ServerChange", "NoAccount" ...).
std::string_view ToName(eCloudValueType _type);
std::string_view ToName(eCloudChangeReason _reason);
std::string_view ToName(eCloudAccountStatus _status);
std::optional<eCloudValueType> ParseCloudValueType(std::string_view _name);
std::optional<eCloudChangeReason> ParseCloudChangeReason(std::string_view _name);
std::optional<eCloudAccountStatus> ParseCloudAccountStatus(std::string_view _name);

// A key is 1 to 64 characters of A-Z, a-z, 0-9, '_', '-' and '.', and does not start with '.', so that it
// is always a plain file name inside the store folder.
constexpr std::size_t kMaxCloudKeyLength = 64;
bool IsValidCloudKey(std::string_view _key);

} // namespace Platform
