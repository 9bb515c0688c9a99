// dbgen: writes the generated row classes (DB_<Table>), row-binding components (MB_<Table>), row
// references (DB_<Table>_RC), view interfaces, enums and the table registration of a database asset.
//
//   dbgen <asset.json> <output folder>
//
// Only files whose content changed are rewritten, so a change to one table rebuilds little.

#include "CppNames.h"
#include "Emit.h"
#include "SchemaModel.h"

#include "db/AssetReader.h"
#include "db/Errors.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int _argc, char** _argv)
{
    if (_argc != 3)
    {
        fmt::print(stderr, "usage: dbgen <asset.json> <output folder>\n");
        return 2;
    }
    const std::filesystem::path asset = _argv[1];
    const std::filesystem::path outDir = _argv[2];
    try
    {
        const Db::DatabaseSchema schema = Db::ReadAssetSchema(asset);
        const DbGen::SchemaModel model(schema);
        const auto files = DbGen::EmitAll(model, asset.filename().string());
        std::filesystem::create_directories(outDir);
        int written = 0;
        for (const auto& file : files)
            written += DbGen::WriteIfChanged(outDir / file.Name, file.Content) ? 1 : 0;
        fmt::print("dbgen: {0}: {1} files, {2} rewritten\n", asset.filename().string(), files.size(),
                   written);
        return 0;
    }
    catch (const std::exception& _error)
    {
        fmt::print(stderr, "dbgen: {0}: {1}\n", asset.string(), _error.what());
        return 1;
    }
}
