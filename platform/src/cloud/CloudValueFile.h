#pragma once

#include "platform/cloud/CloudTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform::CloudFiles
{

// One stored value: "<type> <length>\n" followed by exactly <length> bytes of payload (raw bytes, UTF-8 text,
// or an int32 in decimal).
struct CloudValue
{
    eCloudValueType Type = eCloudValueType::Bytes;
    std::string Payload;
};

std::string Encode(eCloudValueType _type, std::string_view _payload);
// Nothing, with the reason in _error, for a file that is not in that form.
std::optional<CloudValue> Decode(std::string_view _content, std::string* _error);
// The int32 payload form; nothing for any other text.
std::optional<std::int32_t> ParseInt32(std::string_view _payload);

// Whole file, or nothing when it cannot be read (_error says why; empty when it does not exist).
std::optional<std::string> ReadFile(const std::string& _path, std::string* _error);
// Replaces _path as one step: a uniquely named hidden file of the same folder, synced, then renamed over
// it, and the folder synced. On failure the old file stays and _error says why.
bool ReplaceFile(const std::string& _path, std::string_view _content, std::string* _error);
// Appends one line in a single write, so that lines of several processes never interleave.
bool AppendLine(const std::string& _path, std::string_view _line, std::string* _error);

} // namespace Platform::CloudFiles
