#pragma once

#include "db/DatabaseId.h"
#include "db/EventHub.h"
#include "db/Fwd.h"
#include "db/Schema.h"
#include "db/SlotLoad.h"
#include "db/UnloadListener.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Db
{

struct AssetDocument;
struct DatabaseContents;

// The game database: tables, columns, rows and views loaded from the database asset, plus the save
// slots configured there. One instance per process behind Instance(); further instances may be made
// with Load() (tools, benchmarks). Main thread only: every operation checks it.
class GameDatabase
{
public:
    // Where Instance() loads the asset from; relative paths are taken from the working directory.
    static constexpr std::string_view kDefaultAssetPath = "data/GameDatabase.json";

    // The process instance; the first call loads the asset (DatabaseError BadAsset when unreadable).
    static GameDatabase& Instance();
    static bool HasInstance();
    // Sets the asset of the process instance; takes effect at the next load (tests: then ResetInstance).
    static void SetAssetPath(std::filesystem::path _path);
    static const std::filesystem::path& AssetPath();
    // Unloads the process instance (unload notifications) and destroys it; the next Instance() loads anew.
    static void ResetInstance();

    // A database of its own, loaded from an asset file (DatabaseError BadAsset when unreadable).
    static std::unique_ptr<GameDatabase> Load(const std::filesystem::path& _assetPath);
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    const DatabaseSchema& Schema() const;

    // The table with that id, or nullptr; a miss writes one log line naming the id (nothing is cached).
    // On success the listener, when given, is attached to the table's unload notification.
    Table* GetTable(const DatabaseId& _tableId, const std::shared_ptr<UnloadListener>& _listener = nullptr);
    // Silent lookups.
    Table* FindTable(const DatabaseId& _tableId) const;
    Table* FindTable(std::string_view _name) const;
    const std::vector<std::unique_ptr<Table>>& Tables() const;
    const View* FindView(std::string_view _name) const;
    // The row with that id in any table, tables searched in catalogue order; none when no table has it.
    RowPtr FindRowInAnyTable(const DatabaseId& _rowId) const;
    // The row of a stored reference: by table id, then row id; none when either is missing.
    RowPtr Resolve(const DatabaseId& _tableId, const DatabaseId& _rowId) const;

    // Reloads every table, row and value from the asset file, read anew. The asset is read into fresh objects
    // first; when it cannot be read the database is left as it is and DatabaseError(BadAsset) is thrown. Then
    // every old table and column announces its unload and every old row becomes stale.
    void Reload();

    // Save slots. Saving an unknown slot throws DatabaseError(UnknownSlot). A load parses and checks all
    // bytes before it changes anything: on any error the database is untouched and the result says why. A
    // rebuild builds from the asset as it was last read (the file is not parsed again).
    std::vector<std::uint8_t> SaveSlot(std::string_view _slot) const;
    SlotLoadResult LoadSlots(const SlotLoadContext& _context);
    // One request, with a rebuild, preserving the given slots.
    SlotLoadResult LoadSlot(std::string_view _slot, std::span<const std::uint8_t> _bytes,
                            std::vector<std::string> _preserve = {}, bool _rebuild = true);

    EventHub& Events() { return m_Events; }

private:
    explicit GameDatabase(std::filesystem::path _assetPath);
    void Swap(std::unique_ptr<DatabaseContents> _contents);

    std::filesystem::path m_AssetPath;
    // The asset as last read: what a slot load rebuilds from.
    std::unique_ptr<const AssetDocument> m_Document;
    std::unique_ptr<DatabaseContents> m_Contents;
    EventHub m_Events;
};

} // namespace Db
