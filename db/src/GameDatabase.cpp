/*
 * Owns the loaded tables and views and answers lookups by id or name. One process-wide database is
 * loaded on first use of Instance and dropped by ResetInstance; Load also makes separate ones.
 * Load and Reload both read a document and have DatabaseBuilder turn it into contents, which
 * Reload exchanges through Swap. Table pointers therefore last until the next reload or reset, and
 * holders hear of it through the unload. Loading, reloading, Instance and GetTable insist on the
 * main thread.
 */
#include "db/GameDatabase.h"

#include "db/Errors.h"
#include "db/MainThread.h"
#include "db/TableRow.h"

#include "AssetDocument.h"
#include "DatabaseContents.h"

#include <engine/Log.h>
#include <engine/Runtime.h>
#include <fmt/format.h>

namespace Db
{
namespace
{

std::unique_ptr<GameDatabase>& ProcessInstance()
{
    static std::unique_ptr<GameDatabase> instance;
    return instance;
}

std::filesystem::path& ProcessAssetPath()
{
    static std::filesystem::path path(GameDatabase::kDefaultAssetPath);
    return path;
}

} // namespace

GameDatabase& GameDatabase::Instance()
{
    RequireMainThread("GameDatabase::Instance");
    auto& instance = ProcessInstance();
    if (!instance)
    {
        Engine::AddRuntimeReset("table database", &GameDatabase::ResetInstance);
        // If loading throws, the pointer stays empty and the next call tries again.
        instance = Load(ProcessAssetPath());
    }
    return *instance;
}

bool GameDatabase::HasInstance()
{
    return ProcessInstance() != nullptr;
}

void GameDatabase::SetAssetPath(std::filesystem::path _path)
{
    // Used by the next load that Instance makes; a loaded database keeps its own path, which
    // Reload reads.
    ProcessAssetPath() = std::move(_path);
}

const std::filesystem::path& GameDatabase::AssetPath()
{
    return ProcessAssetPath();
}

void GameDatabase::ResetInstance()
{
    RequireMainThread("GameDatabase::ResetInstance");
    ProcessInstance().reset();
}

std::unique_ptr<GameDatabase> GameDatabase::Load(const std::filesystem::path& _assetPath)
{
    RequireMainThread("GameDatabase::Load");
    auto document = std::make_unique<const AssetDocument>(ReadAssetDocument(_assetPath));
    std::unique_ptr<GameDatabase> database(new GameDatabase(_assetPath));
    // m_Contents is still null while Build runs, so the lookups below must not be called on this
    // database before the assignment.
    database->m_Contents = DatabaseBuilder::Build(*database, *document);
    database->m_Document = std::move(document);
    return database;
}

GameDatabase::GameDatabase(std::filesystem::path _assetPath) : m_AssetPath(std::move(_assetPath)) {}

// The contents are null here when Build threw during Load, hence the test.
GameDatabase::~GameDatabase()
{
    // Rows held elsewhere must not point at destroyed tables.
    if (m_Contents)
        m_Contents->Unload();
}

const DatabaseSchema& GameDatabase::Schema() const
{
    return m_Contents->Schema;
}

Table* GameDatabase::GetTable(const DatabaseId& _tableId, const std::shared_ptr<UnloadListener>& _listener)
{
    RequireMainThread("GameDatabase::GetTable");
    Table* table = FindTable(_tableId);
    if (!table)
    {
        Engine::Debug::LogWarning(fmt::format("GameDatabase: no table with id {0}", _tableId.ToString()));
        return nullptr;
    }
    table->AttachUnload(_listener);
    return table;
}

Table* GameDatabase::FindTable(const DatabaseId& _tableId) const
{
    const auto it = m_Contents->TablesById.find(_tableId);
    return it == m_Contents->TablesById.end() ? nullptr : it->second;
}

Table* GameDatabase::FindTable(std::string_view _name) const
{
    const auto it = m_Contents->TablesByName.find(std::string(_name));
    return it == m_Contents->TablesByName.end() ? nullptr : it->second;
}

const std::vector<std::unique_ptr<Table>>& GameDatabase::Tables() const
{
    return m_Contents->Tables;
}

const View* GameDatabase::FindView(std::string_view _name) const
{
    const auto it = m_Contents->ViewsByName.find(std::string(_name));
    return it == m_Contents->ViewsByName.end() ? nullptr : it->second;
}

RowPtr GameDatabase::FindRowInAnyTable(const DatabaseId& _rowId) const
{
    // Tables are asked in catalogue order and the first one holding the id wins, so a miss costs a
    // lookup in every table.
    for (const auto& table : m_Contents->Tables)
        if (RowPtr row = table->RowById(_rowId))
            return row;
    return nullptr;
}

RowPtr GameDatabase::Resolve(const DatabaseId& _tableId, const DatabaseId& _rowId) const
{
    const Table* table = FindTable(_tableId);
    return table ? table->RowById(_rowId) : nullptr;
}

void GameDatabase::Reload()
{
    RequireMainThread("GameDatabase::Reload");
    // Reading and building finish before the swap; if either throws, the old contents and document
    // stay in use.
    auto document = std::make_unique<const AssetDocument>(ReadAssetDocument(m_AssetPath));
    Swap(DatabaseBuilder::Build(*this, *document));
    // Replaced last, so the old document outlives the old contents, which Swap destroys as it
    // returns.
    m_Document = std::move(document);
}

void GameDatabase::Swap(std::unique_ptr<DatabaseContents> _contents)
{
    std::unique_ptr<DatabaseContents> old = std::move(m_Contents);
    m_Contents = std::move(_contents);
    // The new objects are in place before anyone hears of the unload, so a listener that resolves
    // again finds them.
    if (old)
        old->Unload();
}

} // namespace Db
