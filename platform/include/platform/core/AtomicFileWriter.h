#pragma once

#include <string>
#include <string_view>

namespace Platform
{

enum class eDurability
{
    Flush, // written and flushed to the system; survives a crash of the process
    Sync,  // also synced to the storage; survives a power loss
};

enum class eTempFile
{
    Shared, // "<path>.tmp": one writer of the file at a time
    Own,    // a hidden name of this write's own (".<name>.tmp-<pid>-<serial>"): writers in several processes
};

// Replaces a file as one step: the text goes to a temporary file in the same folder, private to the user
// (0600), which is then renamed over the old file. On any failure the old file is left as it was, the
// temporary file is removed and _error says why.
[[nodiscard]] bool WriteFileAtomically(const std::string& _path, std::string_view _text,
                                       eDurability _durability, std::string* _error = nullptr,
                                       eTempFile _temp = eTempFile::Shared);

// Syncs a file that is already in place, and its folder's entry, to the storage (what eDurability::Sync adds
// to a write). False when the file cannot be opened or synced; _error says why.
[[nodiscard]] bool SyncFile(const std::string& _path, std::string* _error = nullptr);

// Writes all of _text to an open file, retrying short and interrupted writes.
[[nodiscard]] bool WriteAll(int _fd, std::string_view _text);

} // namespace Platform
