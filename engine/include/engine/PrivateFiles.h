#pragma once

#include <string>

namespace Engine
{

// The player's folder and files hold per-run secrets (the console token in the log) and the save: other local
// users must not read them.

// Makes `_path` a folder, with any missing parents; the folder itself, when made here, is private to the user
// (0700; an existing folder keeps its mode). False with the reason in `_error` when it cannot be made or is
// not a folder.
bool CreatePrivateFolder(const std::string& _path, std::string& _error);

// Creates `_path` empty and private to the user (0600) when missing, and makes an existing file private; the
// caller then opens it for appending. False when the file cannot be created or its mode set.
bool MakePrivateFile(const std::string& _path);

} // namespace Engine
