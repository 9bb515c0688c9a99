#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Db
{

// One slot's bytes to apply. The bytes must stay alive for the call.
struct SlotLoadRequest
{
    std::string Slot;
    std::span<const std::uint8_t> Bytes;
};

struct SlotLoadContext
{
    std::vector<SlotLoadRequest> Requests;
    // Reload the database from its asset before applying (every caller of the game does).
    bool Rebuild = true;
    // Slots saved before and re-applied after the requests ("Default" keeps "Remote" and back).
    std::vector<std::string> Preserve;
};

enum class eSlotLoadError
{
    None,
    WrongThread,
    NoRequests,
    UnknownSlot, // a request or preserve entry names no slot of the asset
    BadBytes,    // the bytes are not a readable slot (header, marker, bounds, structure)
    BadValue,    // a value of a known column is not a valid byte form of its kind
    AssetReload, // the rebuild could not build the database from its asset
};

// The outcome of a load. On any error the database is exactly as before the call.
struct [[nodiscard]] SlotLoadResult
{
    eSlotLoadError Error = eSlotLoadError::None;
    std::string Message;

    bool Ok() const { return Error == eSlotLoadError::None; }
    explicit operator bool() const { return Ok(); }
};

} // namespace Db
