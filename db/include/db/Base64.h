#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Db
{

// Standard Base64 ("+" and "/"), "=" padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> _bytes);

// Decodes padded standard Base64. Returns nothing on a length that is not a multiple of 4, a character
// outside the alphabet, misplaced padding or non-zero unused bits, and then describes the fault in _error.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view _text,
                                                                    std::string* _error = nullptr);

} // namespace Db
