// First: its kind enumerators share names with value types declared by the other headers.
#include "db/SlotBytes.h"

#include "db/Errors.h"
#include "db/GameDatabase.h"
#include "db/MainThread.h"
#include "db/Table.h"
#include "db/TableRow.h"

#include "AssetDocument.h"
#include "DatabaseContents.h"
#include "SlotCodec.h"

#include <engine/Log.h>
#include <fmt/format.h>

namespace Db
{
namespace
{

// A slot's bytes read, checked and decoded against the schema: only what the load will apply.
struct DecodedColumn
{
    // An id instead of a pointer, because a rebuild between decoding and applying replaces the
    // column objects.
    DatabaseId Id;
    // Kept so that Apply can compare it with the kind of the column it finds after a rebuild.
    std::uint16_t KindCode = 0;
    // Cell i belongs to RowIds[i] of the enclosing table; Apply uses one counter for both.
    std::vector<SlotCell> Cells; // one per saved row
};

struct DecodedTable
{
    DatabaseId Id;
    // Copied from the slot schema, so that Apply can work from the decoded data alone.
    eMissingRows MissingRows = eMissingRows::Drop;
    std::vector<DatabaseId> RowIds;
    std::vector<DecodedColumn> Columns;
};

struct DecodedSlot
{
    std::string Name;
    std::vector<DecodedTable> Tables;
};

SlotLoadResult Failure(eSlotLoadError _error, std::string _message)
{
    return SlotLoadResult{_error, std::move(_message)};
}

// Returns a pointer into _slot, or null when the slot does not cover the table.
const SlotTableSchema* FindSlotTable(const SlotSchema& _slot, std::string_view _table)
{
    for (const auto& entry : _slot.Tables)
        if (entry.Table == _table)
            return &entry;
    return nullptr;
}

bool Lists(const SlotTableSchema& _entry, std::string_view _column)
{
    for (const auto& name : _entry.Columns)
        if (name == _column)
            return true;
    return false;
}

bool SameKind(const SlotColumn& _saved, const ColumnSchema& _column)
{
    const std::uint16_t code = SlotKindCode(_column);
    if (_saved.KindCode != code)
        return false;
    // The big integer code does not settle the kind by itself, so the saved kind name has to match
    // as well.
    return code != static_cast<std::uint16_t>(eSlotKind::BigIntegerValue) ||
           _saved.KindName == kBigIntegerKindName;
}

// Decodes every value the load would apply. Unknown tables and columns, columns outside the slot and
// columns whose saved kind differs are left out.
SlotLoadResult Decode(const GameDatabase& _database, const SlotSchema& _slot, const SlotImage& _image,
                      DecodedSlot& _decoded)
{
    _decoded.Name = _slot.Name;
    for (const SlotTable& saved : _image.Tables)
    {
        const Table* table = _database.FindTable(saved.Id);
        // The table is found by its saved id, but whether it belongs to the slot is decided by its
        // current name. The saved name serves only the log message, so a table renamed since the
        // save still loads if the slot lists the new name.
        const SlotTableSchema* entry = table ? FindSlotTable(_slot, table->Name()) : nullptr;
        if (!entry)
        {
            Engine::Debug::Log(fmt::format("GameDatabase: slot {0} skips unknown table {1} ({2})", _slot.Name,
                                           saved.Name, saved.Id.ToString()));
            continue;
        }
        DecodedTable decoded;
        decoded.Id = saved.Id;
        decoded.MissingRows = entry->MissingRows;
        // Ids are taken over without a check that the rows exist; Apply decides what happens to
        // missing ones.
        decoded.RowIds = saved.RowIds;
        for (const SlotColumn& savedColumn : saved.Columns)
        {
            const Column* column = table->FindColumn(savedColumn.Id);
            // As with tables, the id finds the column and its current name decides whether the
            // slot includes it.
            if (!column || !Lists(*entry, column->Name()))
            {
                Engine::Debug::Log(fmt::format("GameDatabase: slot {0} skips unknown column {1}.{2}",
                                               _slot.Name, table->Name(), savedColumn.Name));
                continue;
            }
            if (!SameKind(savedColumn, column->Schema()))
            {
                Engine::Debug::Log(fmt::format("GameDatabase: slot {0} skips {1}.{2}, saved as another kind",
                                               _slot.Name, table->Name(), column->Name()));
                continue;
            }
            DecodedColumn cells;
            cells.Id = column->Id();
            cells.KindCode = savedColumn.KindCode;
            cells.Cells.reserve(saved.RowIds.size());
            for (std::uint32_t row = 0; row < saved.RowIds.size(); ++row)
            {
                SlotCell cell;
                // A row without a saved entry arrives here as an empty span, and DecodeCell
                // decides whether that is valid for the column's kind. One bad value fails the
                // whole load, unlike the skipped tables and columns above.
                if (!DecodeCell(*column, savedColumn.Value(row), cell))
                    return Failure(eSlotLoadError::BadValue,
                                   fmt::format("slot {0}: {1}.{2} of row {3} is not a valid value",
                                               _slot.Name, table->Name(), column->Name(),
                                               saved.RowIds[row].ToString()));
                cells.Cells.push_back(std::move(cell));
            }
            decoded.Columns.push_back(std::move(cells));
        }
        _decoded.Tables.push_back(std::move(decoded));
    }
    return {};
}

SlotLoadResult ReadAndDecode(const GameDatabase& _database, const SlotSchema& _slot,
                             std::span<const std::uint8_t> _bytes, DecodedSlot& _decoded)
{
    SlotReadResult read = ReadSlotBytes(_bytes);
    if (!read)
        return Failure(eSlotLoadError::BadBytes, fmt::format("slot {0}: {1} (at byte {2})", _slot.Name,
                                                             read.Error.Message, read.Error.Offset));
    // Warnings are only logged; the load goes on.
    for (const auto& warning : read.Warnings)
        Engine::Debug::Log(fmt::format("GameDatabase: slot {0}: {1}", _slot.Name, warning));
    return Decode(_database, _slot, *read.Image, _decoded);
}

void Apply(GameDatabase& _database, const DecodedSlot& _slot)
{
    // No row is deleted here: rows that the table holds but the save does not list stay in place.
    for (const DecodedTable& saved : _slot.Tables)
    {
        // A rebuild can also drop a table that was present during decoding, so a missing one is
        // passed over.
        Table* table = _database.FindTable(saved.Id);
        if (!table)
            continue;
        // Looked up again: a rebuild made new column objects (of the same asset, so of the same kinds).
        std::vector<Column*> columns;
        for (const DecodedColumn& cells : saved.Columns)
        {
            Column* column = table->FindColumn(cells.Id);
            // A column that is gone or has changed kind leaves a null placeholder. Without it,
            // later columns would move up and receive the cells of their neighbours, since
            // columns[c] and saved.Columns[c] share an index.
            columns.push_back(column && SlotKindCode(column->Schema()) == cells.KindCode ? column : nullptr);
        }
        for (std::size_t row = 0; row < saved.RowIds.size(); ++row)
        {
            RowPtr target = table->RowById(saved.RowIds[row]);
            if (!target)
            {
                // Design rows that the asset no longer has stay gone.
                if (saved.MissingRows != eMissingRows::Create)
                    continue;
                // NewRow can raise the row-added event before returning, so listeners may see the
                // new row before its saved cells are applied below.
                target = table->NewRow(saved.RowIds[row]);
            }
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c])
                    ApplyCell(*columns[c], target->Index(), saved.Columns[c].Cells[row]);
        }
    }
}

} // namespace

std::vector<std::uint8_t> GameDatabase::SaveSlot(std::string_view _slot) const
{
    RequireMainThread("GameDatabase::SaveSlot");
    // An empty name is treated as unknown without asking the schema, the same rule as in
    // LoadSlots.
    const SlotSchema* slot = _slot.empty() ? nullptr : Schema().FindSlot(_slot);
    if (!slot)
        throw DatabaseError(eDatabaseError::UnknownSlot,
                            fmt::format("GameDatabase: no save slot \"{0}\"", _slot));
    SlotImage image;
    SlotValues::Bytes bytes;
    for (const SlotTableSchema& entry : slot->Tables)
    {
        // Both this lookup and the column lookup below are dereferenced directly, so a slot schema
        // may name only tables and columns that exist.
        const Table& table = *FindTable(entry.Table);
        SlotTable& saved = image.Tables.emplace_back();
        saved.Id = table.Id();
        saved.Name = table.Name();
        saved.KindCode =
            static_cast<std::uint16_t>(table.IsNested() ? eSlotTableKind::Nested : eSlotTableKind::TopLevel);
        saved.RowIds.reserve(static_cast<std::size_t>(table.Count()));
        // The order of these ids gives the row numbers used by the column values below, so both
        // have to follow table order.
        for (const RowPtr& row : table.Rows())
            saved.RowIds.push_back(row->Id());
        for (const std::string& name : entry.Columns)
        {
            const Column& column = *table.FindColumn(name);
            SlotColumn& savedColumn = saved.Columns.emplace_back();
            savedColumn.Id = column.Id();
            savedColumn.Name = column.Name();
            savedColumn.KindCode = SlotKindCode(column.Schema());
            // SameKind compares this name when the slot is loaded, so a big integer column saved
            // without it would be skipped.
            if (savedColumn.KindCode == static_cast<std::uint16_t>(eSlotKind::BigIntegerValue))
                savedColumn.KindName = std::string(kBigIntegerKindName);
            for (int row = 0; row < table.Count(); ++row)
            {
                // EncodeCell appends, so without clearing, each value would also carry the bytes
                // of the rows before it.
                bytes.clear();
                EncodeCell(column, row, bytes);
                // Rows go up from 0, as SetValue requires. An empty encoding adds no entry and is
                // read back as an empty span.
                savedColumn.SetValue(static_cast<std::uint32_t>(row), bytes);
            }
        }
    }
    return WriteSlotBytes(image);
}

SlotLoadResult GameDatabase::LoadSlot(std::string_view _slot, std::span<const std::uint8_t> _bytes,
                                      std::vector<std::string> _preserve, bool _rebuild)
{
    SlotLoadContext context;
    context.Requests.push_back(SlotLoadRequest{std::string(_slot), _bytes});
    context.Rebuild = _rebuild;
    context.Preserve = std::move(_preserve);
    return LoadSlots(context);
}

SlotLoadResult GameDatabase::LoadSlots(const SlotLoadContext& _context)
{
    // Failures found here are returned as results, whereas SaveSlot throws for the same
    // conditions.
    if (!IsMainThread())
        return Failure(eSlotLoadError::WrongThread, "slot load off the main thread");
    if (_context.Requests.empty())
        return Failure(eSlotLoadError::NoRequests, "slot load without requests");
    const auto findSlot = [this](const std::string& _name)
    { return _name.empty() ? nullptr : Schema().FindSlot(_name); };
    for (const auto& request : _context.Requests)
        if (!findSlot(request.Slot))
            return Failure(eSlotLoadError::UnknownSlot, fmt::format("no save slot \"{0}\"", request.Slot));
    // Checking these names up front means that the SaveSlot call below cannot throw for an unknown
    // slot.
    for (const auto& name : _context.Preserve)
        if (!findSlot(name))
            return Failure(eSlotLoadError::UnknownSlot, fmt::format("no save slot \"{0}\"", name));

    // Everything is read and checked before the database changes.
    std::vector<DecodedSlot> slots(_context.Requests.size() + _context.Preserve.size());
    // Requests fill the first places and preserved slots the rest: two requests and one preserved
    // slot use 0, 1 and 2. Apply runs in that order, so where slots overlap, the later one wins
    // and preserved values override loaded ones.
    std::size_t next = 0;
    for (const auto& request : _context.Requests)
    {
        SlotLoadResult result = ReadAndDecode(*this, *findSlot(request.Slot), request.Bytes, slots[next++]);
        if (!result)
            return result;
    }
    for (const auto& name : _context.Preserve)
    {
        // A preserved slot is saved from the present state, before the rebuild can discard it, and
        // then takes the same decoding path as a request. Applying it at the end puts those values
        // back.
        const std::vector<std::uint8_t> kept = SaveSlot(name);
        SlotLoadResult result = ReadAndDecode(*this, *findSlot(name), kept, slots[next++]);
        if (!result)
            return result;
    }
    if (_context.Rebuild)
    {
        std::unique_ptr<DatabaseContents> fresh;
        try
        {
            // The new contents are built completely before Swap, so a DatabaseError here leaves
            // the current contents in use. Other exception types pass through to the caller.
            fresh = DatabaseBuilder::Build(*this, *m_Document);
        }
        catch (const DatabaseError& _error)
        {
            return Failure(eSlotLoadError::AssetReload, _error.what());
        }
        // From here on, table and column pointers obtained earlier must not be used, which is why
        // Apply looks everything up again by id.
        Swap(std::move(fresh));
    }
    for (const DecodedSlot& slot : slots)
        Apply(*this, slot);
    return {};
}

} // namespace Db
