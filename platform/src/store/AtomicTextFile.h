#pragma once

#include <string>
#include <string_view>

namespace Platform::Store::Detail
{

// Replaces the file as one step: the text goes to "<path>.tmp", which is renamed over the old file. On a
// failure the old file stays as it was and `_error` says why.
bool WriteTextFileAtomically(const std::string& _path, std::string_view _text, std::string& _error);

} // namespace Platform::Store::Detail
