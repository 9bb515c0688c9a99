#pragma once

#include "db/Schema.h"

#include <filesystem>

namespace Db
{

// Reads only the schema of a database asset (tables, columns, views, enums, slots), fully checked.
// Throws DatabaseError(BadAsset) with the file and the fault. For tools such as the code generator.
DatabaseSchema ReadAssetSchema(const std::filesystem::path& _assetPath);

} // namespace Db
