#pragma once

#include "db/GameDatabase.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "db/View.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Db
{

struct AssetDocument;

// Everything a reload replaces: the tables (with their columns and rows) and the views.
struct DatabaseContents
{
    DatabaseSchema Schema;
    std::vector<std::unique_ptr<Table>> Tables; // catalogue order
    std::unordered_map<DatabaseId, Table*> TablesById;
    std::unordered_map<std::string, Table*> TablesByName;
    std::vector<std::unique_ptr<View>> Views;
    std::unordered_map<std::string, const View*> ViewsByName;

    // Every row becomes stale; every table and column announces its unload once.
    void Unload();
};

// Builds the contents of a database from a checked asset: tables, views, rows and values, calculators
// bound (one warning names every unbound computed column). Throws DatabaseError(BadAsset).
class DatabaseBuilder
{
public:
    static std::unique_ptr<DatabaseContents> Build(GameDatabase& _database, const AssetDocument& _document);

private:
    static void Wire(DatabaseContents& _contents);
    static void PutRows(DatabaseContents& _contents, const AssetDocument& _document);
    static void BindCalculators(DatabaseContents& _contents);
};

} // namespace Db
