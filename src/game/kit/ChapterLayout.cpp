/*
 * Turns a chapter's JSON layout into a ChapterLayout and finds its entries by name. Load reads the
 * file and passes its text to Parse, which builds the JSON tree and has a Reader walk it from
 * Document down through floors, slots and work points. The reading methods carry the path of the
 * object they are in, so that an error can name the exact key. The first fault the Reader finds
 * throws ChapterLayoutError, so a caller never gets a half-read layout. Stage references are
 * checked last, once the stage list is filled.
 */
#include "game/kit/ChapterLayout.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace QF::Game::Kit
{
namespace
{

using Json = nlohmann::json;

// These ids and the dirt kinds below are compared letter for letter with the file's text, so
// changing one here makes existing files that use it fail to load.
constexpr std::array<std::string_view, 3> kEntryPointIds = {"WorkerEntryPoint", "CustomerEntryPoint",
                                                            "RoomInside"};
constexpr std::array<std::string_view, 2> kDirtKinds = {"Object", "BlendShape"};

// Reads one document, naming the file and the key of the first fault it finds.
class Reader
{
public:
    explicit Reader(std::string_view _source) : m_Source(_source) {}

    // Never returns, which lets the callers use a value straight after their check. A fault in a
    // floor's stage reads like "<source>: floors[2].stage: missing"; an empty path stands for the
    // document's root and is left out.
    [[noreturn]] void Fail(const std::string& _where, std::string_view _what) const
    {
        if (_where.empty())
            throw ChapterLayoutError(fmt::format("{0}: {1}", m_Source, _what));
        throw ChapterLayoutError(fmt::format("{0}: {1}: {2}", m_Source, _where, _what));
    }

    // Returns a reference into the JSON tree, valid only while the tree held by Parse lives. The
    // object test comes first because find on any other kind of value gives end(), which would be
    // reported as a missing key. A key holding null counts as present, which is what lets "dirt"
    // be null.
    const Json& Member(const Json& _object, const std::string& _where, const char* _key) const
    {
        if (!_object.is_object())
            Fail(_where, "expected an object");
        const auto found = _object.find(_key);
        if (found == _object.end())
            Fail(Key(_where, _key), "missing");
        return *found;
    }

    // "floors[2]" and "stage" give "floors[2].stage"; at the root, where the path is empty, the
    // key stands alone.
    static std::string Key(const std::string& _where, const char* _key)
    {
        return _where.empty() ? std::string(_key) : fmt::format("{0}.{1}", _where, _key);
    }
    static std::string Index(const std::string& _where, std::size_t _index)
    {
        return fmt::format("{0}[{1}]", _where, _index);
    }

    const Json& Array(const Json& _object, const std::string& _where, const char* _key) const
    {
        const Json& value = Member(_object, _where, _key);
        if (!value.is_array())
            Fail(Key(_where, _key), "expected an array");
        return value;
    }

    // An empty text fails like one of the wrong type, so the names, stages and kinds read through
    // here have at least one character.
    std::string Text(const Json& _object, const std::string& _where, const char* _key) const
    {
        const Json& value = Member(_object, _where, _key);
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(Key(_where, _key), "expected a non-empty text");
        return value.get<std::string>();
    }

    // 2147483647 passes and 2147483648 fails. 2.0 fails too, since the parser keeps it as a
    // floating-point number. Without the range test, get<int>() would convert a larger number to a
    // different one without an error.
    int Integer(const Json& _object, const std::string& _where, const char* _key) const
    {
        const Json& value = Member(_object, _where, _key);
        // An unsigned value is tested as such: one above the signed range would read back negative.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits)
            Fail(Key(_where, _key), "expected a 32-bit whole number");
        return value.get<int>();
    }

    // A text that must be one of `_known`.
    template <std::size_t N>
    std::string OneOf(const Json& _object, const std::string& _where, const char* _key,
                      const std::array<std::string_view, N>& _known) const
    {
        std::string text = Text(_object, _where, _key);
        if (std::find(_known.begin(), _known.end(), text) == _known.end())
            Fail(Key(_where, _key),
                 fmt::format("\"{0}\" is none of \"{1}\"", text, fmt::join(_known, "\", \"")));
        return text;
    }

    float Number(const Json& _value, const std::string& _where) const
    {
        if (!_value.is_number())
            Fail(_where, "expected a number");
        const double number = _value.get<double>();
        // Tested as a double before the cast, because converting a value beyond float's range is
        // undefined. 1e39 is a valid double but fails here.
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
            Fail(_where, "the number is out of range");
        return static_cast<float>(number);
    }

    float Number(const Json& _object, const std::string& _where, const char* _key) const
    {
        return Number(Member(_object, _where, _key), Key(_where, _key));
    }

    // [x, y, z] (three numbers) or [x, y] (two).
    std::vector<float> Numbers(const Json& _object, const std::string& _where, const char* _key,
                               std::size_t _count) const
    {
        const Json& value = Member(_object, _where, _key);
        const std::string where = Key(_where, _key);
        // The count must match exactly: a third number in a two-number range is refused as well.
        // The check also guards the loop below, as indexing a const JSON array past its end is
        // undefined.
        if (!value.is_array() || value.size() != _count)
            Fail(where, fmt::format("expected an array of {0} numbers", _count));
        std::vector<float> numbers;
        for (std::size_t i = 0; i < _count; ++i)
            numbers.push_back(Number(value[i], Index(where, i)));
        return numbers;
    }

    Engine::Vector3 Vector(const Json& _object, const std::string& _where, const char* _key) const
    {
        const std::vector<float> v = Numbers(_object, _where, _key, 3);
        return {v[0], v[1], v[2]};
    }

    // Reads "position" and "facing" from the object itself, so entry points, scenery, worker
    // starts and dirt carry both keys beside their own. The overload with a key reads them from a
    // nested object such as "tipPoint".
    LayoutPoint Point(const Json& _object, const std::string& _where) const
    {
        return {Vector(_object, _where, "position"), Vector(_object, _where, "facing")};
    }

    LayoutPoint Point(const Json& _object, const std::string& _where, const char* _key) const
    {
        return Point(Member(_object, _where, _key), Key(_where, _key));
    }

    // Each entry's "name" once within its list.
    template <typename T> void Unique(const std::vector<T>& _entries, const std::string& _where) const
    {
        std::set<std::string, std::less<>> seen;
        // The later entry is the one reported: with the names A, B, A the error points to index 2.
        // Finding by name relies on this check, since the search stops at the first match.
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (!seen.insert(_entries[i].Name).second)
                Fail(Index(_where, i), fmt::format("a second entry named \"{0}\"", _entries[i].Name));
    }

    // Calls _read with each element and its path, and keeps the file's order, so entry i of the
    // result is element i of the array. An empty array gives an empty list, but a missing key or a
    // null fails.
    template <typename T, typename Read>
    std::vector<T> List(const Json& _object, const std::string& _where, const char* _key, Read _read) const
    {
        const Json& array = Array(_object, _where, _key);
        const std::string where = Key(_where, _key);
        std::vector<T> result;
        for (std::size_t i = 0; i < array.size(); ++i)
            result.push_back(_read(array[i], Index(where, i)));
        return result;
    }

    std::vector<LayoutPoint> Points(const Json& _object, const std::string& _where, const char* _key) const
    {
        return List<LayoutPoint>(_object, _where, _key,
                                 [this](const Json& _point, const std::string& _at)
                                 { return Point(_point, _at); });
    }

    LayoutWorkPoint WorkPoint(const Json& _json, const std::string& _where) const
    {
        LayoutWorkPoint point;
        point.EntryPoints = List<LayoutEntryPoint>(
            _json, _where, "entryPoints",
            [this](const Json& _entry, const std::string& _at) {
                return LayoutEntryPoint{OneOf(_entry, _at, "id", kEntryPointIds), Point(_entry, _at)};
            });
        // The key must be there even for a work point without dirt, which says so with null.
        // Leaving it out is an error, and null leaves Dirt as it was constructed.
        const Json& dirt = Member(_json, _where, "dirt");
        if (!dirt.is_null())
        {
            const std::string where = Key(_where, "dirt");
            const std::string kind = OneOf(dirt, where, "kind", kDirtKinds);
            // Whatever is not "Object" becomes BlendShape, which holds because OneOf let only
            // those two through. A third kind in kDirtKinds needs its own case here.
            point.Dirt = LayoutDirt{kind == "Object" ? eLayoutDirt::Object : eLayoutDirt::BlendShape,
                                    Point(dirt, where)};
        }
        point.DirtyCount = Integer(_json, _where, "dirtyCount");
        return point;
    }

    LayoutSlot Slot(const Json& _json, const std::string& _where) const
    {
        LayoutSlot slot;
        slot.Name = Text(_json, _where, "name");
        slot.Type = OneOf(_json, _where, "type", ChapterLayout::kStationTypes);
        slot.Position = Vector(_json, _where, "position");
        slot.Size = Vector(_json, _where, "size");
        slot.TipPoint = Point(_json, _where, "tipPoint");
        slot.WorkPoints = List<LayoutWorkPoint>(_json, _where, "workPoints",
                                                [this](const Json& _point, const std::string& _at)
                                                { return WorkPoint(_point, _at); });
        slot.QueuePoints = Points(_json, _where, "queuePoints");
        return slot;
    }

    // Takes the object that owns the camera, not the camera itself, so floors and structures share
    // it and an error reads like "floors[0].camera.lookAt[1]".
    LayoutCamera Camera(const Json& _json, const std::string& _where) const
    {
        const Json& camera = Member(_json, _where, "camera");
        const std::string cameraAt = Key(_where, "camera");
        return {Vector(camera, cameraAt, "position"), Vector(camera, cameraAt, "lookAt"),
                Number(camera, cameraAt, "orthographicSize")};
    }

    LayoutFloor Floor(const Json& _json, const std::string& _where) const
    {
        LayoutFloor floor;
        floor.Name = Text(_json, _where, "name");
        floor.Stage = Text(_json, _where, "stage");
        floor.Origin = Vector(_json, _where, "origin");
        floor.Size = Vector(_json, _where, "size");
        const std::vector<float> range = Numbers(_json, _where, "elevatorRange", 2);
        // Equal ends are allowed: [3, 3] passes and [4, 3] fails. Code that uses ElevatorRange can
        // therefore count on the first value not being above the second.
        if (range[0] > range[1])
            Fail(Key(_where, "elevatorRange"), "the lowest height is above the highest");
        floor.ElevatorRange = {range[0], range[1]};
        floor.ElevatorPoint = Point(_json, _where, "elevatorPoint");
        floor.QueuePoints = Points(_json, _where, "queuePoints");
        floor.FloorIndex = Integer(_json, _where, "floorIndex");
        floor.Camera = Camera(_json, _where);
        const Json& windows = Member(_json, _where, "windows");
        floor.UnlockWindow = Point(windows, Key(_where, "windows"), "unlock");
        floor.LevelWindow = Point(windows, Key(_where, "windows"), "level");
        floor.Scenery = List<LayoutScenery>(
            _json, _where, "scenery",
            [this](const Json& _item, const std::string& _at) {
                return LayoutScenery{Text(_item, _at, "kind"), Vector(_item, _at, "size"), Point(_item, _at)};
            });
        floor.Slots =
            List<LayoutSlot>(_json, _where, "slots",
                             [this](const Json& _slot, const std::string& _at) { return Slot(_slot, _at); });
        // Slot names are unique within one floor only. Two floors may use the same name, so a slot
        // is identified by its floor and its name together.
        Unique(floor.Slots, Key(_where, "slots"));
        return floor;
    }

    ChapterLayout Document(const Json& _json) const
    {
        const Json& format = Member(_json, "", "format");
        // Checked before everything else, so a file in another format fails with both format
        // numbers and not with some key that this format happens to need. The value must be stored
        // as a whole number; a text or a fraction is refused. Keys that no method asks for are
        // passed over without an error.
        if (!format.is_number_integer() || format.get<std::int64_t>() != ChapterLayout::kFormat)
            Fail("format", fmt::format("expected {0}, not {1}", ChapterLayout::kFormat, format.dump()));
        ChapterLayout layout;
        layout.Chapter = Text(_json, "", "chapter");
        layout.GuestSpawnPoints = Points(_json, "", "guestSpawnPoints");
        layout.InvestorSpawnPoint = Point(_json, "", "investorSpawnPoint");
        layout.InvestorWaitPoint = Point(_json, "", "investorWaitPoint");
        layout.MainWorkerStart = Point(_json, "", "mainWorkerStart");
        layout.WorkerStarts = List<LayoutWorkerStart>(_json, "", "workerStarts",
                                                      [this](const Json& _start, const std::string& _at) {
                                                          return LayoutWorkerStart{Text(_start, _at, "name"),
                                                                                   Text(_start, _at, "stage"),
                                                                                   Point(_start, _at)};
                                                      });
        Unique(layout.WorkerStarts, "workerStarts");
        layout.Stages = List<LayoutStage>(
            _json, "", "stages",
            [this](const Json& _stage, const std::string& _at) {
                return LayoutStage{Text(_stage, _at, "name"), Points(_stage, _at, "waitingPoints")};
            });
        Unique(layout.Stages, "stages");
        layout.Floors = List<LayoutFloor>(_json, "", "floors",
                                          [this](const Json& _floor, const std::string& _at)
                                          { return Floor(_floor, _at); });
        Unique(layout.Floors, "floors");
        layout.Structures = List<LayoutStructure>(
            _json, "", "structures",
            [this](const Json& _structure, const std::string& _at)
            {
                return LayoutStructure{Text(_structure, _at, "name"), Text(_structure, _at, "stage"),
                                       Vector(_structure, _at, "position"), Camera(_structure, _at)};
            });
        Unique(layout.Structures, "structures");
        // Every floor, start place and structure belongs to a stage of this file.
        for (std::size_t i = 0; i < layout.Floors.size(); ++i)
            KnownStage(layout, layout.Floors[i].Stage, Key(Index("floors", i), "stage"));
        // The paths are rebuilt from the index, which works because List keeps the file's order:
        // WorkerStarts[i] is "workerStarts[i]" in the file.
        for (std::size_t i = 0; i < layout.WorkerStarts.size(); ++i)
            KnownStage(layout, layout.WorkerStarts[i].Stage, Key(Index("workerStarts", i), "stage"));
        for (std::size_t i = 0; i < layout.Structures.size(); ++i)
            KnownStage(layout, layout.Structures[i].Stage, Key(Index("structures", i), "stage"));
        return layout;
    }

private:
    // Looks in layout.Stages, so it may run only after that list is filled. Calling it while
    // worker starts are being read would fail for every stage, as they come before the stages in
    // Document.
    void KnownStage(const ChapterLayout& _layout, const std::string& _stage, const std::string& _where) const
    {
        if (_layout.FindStage(_stage) == nullptr)
            Fail(_where, fmt::format("no stage named \"{0}\" in \"stages\"", _stage));
    }

    std::string m_Source;
};

// Scans from the front and gives null when nothing matches. The pointer leads into the vector
// itself, so it is valid only while the layout lives and that list is not changed.
template <typename T> const T* FindByName(const std::vector<T>& _entries, std::string_view _name)
{
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [&](const T& _entry) { return _entry.Name == _name; });
    return found == _entries.end() ? nullptr : &*found;
}

} // namespace

// Entry points are matched by Id and have no check against repeats; if an id occurs twice in a
// work point, the first one is returned.
const LayoutEntryPoint* LayoutWorkPoint::FindEntryPoint(std::string_view _id) const
{
    const auto found = std::find_if(EntryPoints.begin(), EntryPoints.end(),
                                    [&](const LayoutEntryPoint& _entry) { return _entry.Id == _id; });
    return found == EntryPoints.end() ? nullptr : &*found;
}

const LayoutSlot* LayoutFloor::FindSlot(std::string_view _name) const
{
    return FindByName(Slots, _name);
}

// Only builds the path, without looking whether the file exists; Load reports that. The chapter
// name goes in unchanged, so it must match the file name: "Lobby" gives layout/Lobby.json under
// HOTEL_DATA_DIR.
std::filesystem::path ChapterLayout::PathOf(std::string_view _chapterName)
{
    return std::filesystem::path(HOTEL_DATA_DIR) / "layout" / fmt::format("{0}.json", _chapterName);
}

ChapterLayout ChapterLayout::Load(const std::filesystem::path& _path)
{
    // Binary mode hands the parser the file's bytes without any line-end conversion. An empty file
    // opens normally and fails later in Parse as not being JSON.
    std::ifstream file(_path, std::ios::binary);
    if (!file)
        throw ChapterLayoutError(fmt::format("{0}: cannot be read", _path.string()));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        throw ChapterLayoutError(fmt::format("{0}: cannot be read", _path.string()));
    return Parse(text.str(), _path.string());
}

// _source only names the text in error messages and is never opened, so a layout can be parsed
// from memory under any label.
ChapterLayout ChapterLayout::Parse(std::string_view _text, std::string_view _source)
{
    Json json;
    try
    {
        json = Json::parse(_text);
    }
    catch (const Json::parse_error& _error)
    {
        // Turns the library's syntax error into the same type the Reader throws, and keeps its
        // message, which tells where in the text the parser stopped.
        throw ChapterLayoutError(fmt::format("{0}: not JSON: {1}", _source, _error.what()));
    }
    // The tree and the Reader both end with this call; the layout is returned by value.
    return Reader(_source).Document(json);
}

const LayoutFloor* ChapterLayout::FindFloor(std::string_view _name) const
{
    return FindByName(Floors, _name);
}

// Also used by the Reader to check stage references while the layout is being built. In a parsed
// layout, a lookup here with the Stage of one of its floors, worker starts or structures therefore
// finds an entry.
const LayoutStage* ChapterLayout::FindStage(std::string_view _name) const
{
    return FindByName(Stages, _name);
}

const LayoutWorkerStart* ChapterLayout::FindWorkerStart(std::string_view _name) const
{
    return FindByName(WorkerStarts, _name);
}

const LayoutStructure* ChapterLayout::FindStructure(std::string_view _name) const
{
    return FindByName(Structures, _name);
}

} // namespace QF::Game::Kit
