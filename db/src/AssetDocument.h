#pragma once

#include "db/Schema.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Db
{

// A database asset read and checked: the schema and the JSON of its rows.
struct AssetDocument
{
    std::string Source; // the file, for messages
    DatabaseSchema Schema;
    nlohmann::json Json;
};

// Reads and checks the asset: the schema in full, and the shape of every row (ids, names, value keys).
// Values themselves are checked when the database is built. Throws DatabaseError(BadAsset).
AssetDocument ReadAssetDocument(const std::filesystem::path& _path);
AssetDocument ParseAssetDocument(const std::string& _text, std::string _source);

// The value of a stored, non-relation kind from its asset JSON (also used for defaults). Returns nothing
// and sets _error when the JSON does not fit the kind.
std::optional<Value> ParseAssetValue(const nlohmann::json& _json, const ColumnSchema& _column,
                                     const DatabaseSchema& _schema, std::string& _error);

[[noreturn]] void ThrowBadAsset(const std::string& _source, const std::string& _where,
                                const std::string& _what);

} // namespace Db
