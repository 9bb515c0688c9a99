#pragma once

#include <engine/Math.h>

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QF::Game::Kit
{

// Where a chapter scene puts its floors, station slots and the places characters walk to: one file per
// Chapter row, data/layout/<Chapter row name>.json, written by tools/gen-hotel-layout from its numbers.
// Entries are matched to the database by row name (a floor by its CentralAirport row, a slot by its Airport
// row within its floor, a stage by its Stage row, a worker by its Plane row); the rows give the order.
//
// Units are world units; +x right, +y up, +z away from the camera (which looks along +z). Three frames,
// as the scene's hierarchy nests (floors and slots are never rotated or scaled):
// - world: the chapter places (guest spawns, investor spawn and wait, worker start places), every stage's
//   waiting points and the structures with their cameras (stage objects sit at the origin);
// - floor-relative (added to the floor's `origin`): the floor's elevator, queue, camera, window and
//   scenery points and its slots' `position`;
// - slot-relative (added to the slot's `position`): the slot's tip, work, entry, dirt and queue points.
//
// Schema (format 1; every key required, "dirt" may be null; unknown keys are ignored; a floor's and a
// worker start's "stage" names an entry of "stages"):
//   point       {"position": [x, y, z], "facing": [x, y, z]}   facing: the forward direction there
//   document    {"format": 1, "chapter": name, "guestSpawnPoints": [point], "investorSpawnPoint": point,
//                "investorWaitPoint": point, "mainWorkerStart": point,
//                "workerStarts": [{"name": Plane row, "stage": Stage row, "position", "facing"}],
//                "stages": [{"name": Stage row, "waitingPoints": [point]}], "floors": [floor],
//                "structures": [structure]}
//   floor       {"name": CentralAirport row, "stage": Stage row, "origin": [x, y, z], "size": [w, h, d],
//                "elevatorRange": [lowest y, highest y] (world, inclusive), "elevatorPoint": point,
//                "queuePoints": [point] (head first), "floorIndex": player level to buy it,
//                "camera": {"position": [..], "lookAt": [..], "orthographicSize": half height},
//                "windows": {"unlock": point, "level": point},
//                "scenery": [{"kind": text, "size": [w, h, d], "position", "facing"}], "slots": [slot]}
//   structure   {"name": Structure row, "stage": Stage row, "position": [x, y, z] (its footprint's centre on
//                the ground it stands on), "camera": {"position", "lookAt", "orthographicSize"}}
//   slot        {"name": Airport row, "type": a name of kStationTypes,
//                "position": footprint centre at floor level, "size": [w, h, d], "tipPoint": point,
//                "workPoints": [work point],
//                "queuePoints": [point] (the reception's line, head first; empty for other types)}
//   work point  {"entryPoints": [{"id": "WorkerEntryPoint" | "CustomerEntryPoint" | "RoomInside",
//                "position", "facing"}], "dirt": null | {"kind": "Object" | "BlendShape", "position",
//                "facing"}, "dirtyCount": guest uses before the point turns dirty}

struct LayoutPoint
{
    Engine::Vector3 Position;
    Engine::Vector3 Facing;
};

struct LayoutEntryPoint
{
    std::string Id;
    LayoutPoint Point;
};

enum class eLayoutDirt
{
    Object,     // an object shown while the point is dirty
    BlendShape, // a model whose blend shape 0 at full weight shows the clean look
};

struct LayoutDirt
{
    eLayoutDirt Kind = eLayoutDirt::Object;
    LayoutPoint Point;
};

struct LayoutWorkPoint
{
    std::vector<LayoutEntryPoint> EntryPoints;
    std::optional<LayoutDirt> Dirt;
    int DirtyCount = 0;

    // The first entry point with that id, or nullptr.
    const LayoutEntryPoint* FindEntryPoint(std::string_view _id) const;
};

struct LayoutSlot
{
    std::string Name;
    std::string Type;
    Engine::Vector3 Position;
    Engine::Vector3 Size;
    LayoutPoint TipPoint;
    std::vector<LayoutWorkPoint> WorkPoints;
    std::vector<LayoutPoint> QueuePoints;
};

struct LayoutCamera
{
    Engine::Vector3 Position;
    Engine::Vector3 LookAt;
    float OrthographicSize = 0.0f;
};

struct LayoutScenery
{
    std::string Kind;
    Engine::Vector3 Size;
    LayoutPoint Point;
};

struct LayoutFloor
{
    std::string Name;
    std::string Stage;
    Engine::Vector3 Origin;
    Engine::Vector3 Size;
    Engine::Vector2 ElevatorRange; // x lowest, y highest world height, both inclusive
    LayoutPoint ElevatorPoint;
    std::vector<LayoutPoint> QueuePoints;
    int FloorIndex = 0;
    LayoutCamera Camera;
    LayoutPoint UnlockWindow;
    LayoutPoint LevelWindow;
    std::vector<LayoutScenery> Scenery;
    std::vector<LayoutSlot> Slots;

    const LayoutSlot* FindSlot(std::string_view _name) const;
    Engine::Vector3 ToWorld(Engine::Vector3 _floorRelative) const { return Origin + _floorRelative; }
    Engine::Vector3 ToWorld(const LayoutSlot& _slot, Engine::Vector3 _slotRelative) const
    {
        return Origin + _slot.Position + _slotRelative;
    }
};

struct LayoutStructure
{
    std::string Name;
    std::string Stage;
    Engine::Vector3 Position;
    LayoutCamera Camera;
};

struct LayoutStage
{
    std::string Name;
    std::vector<LayoutPoint> WaitingPoints;
};

struct LayoutWorkerStart
{
    std::string Name;
    std::string Stage;
    LayoutPoint Point;
};

// A layout file that cannot be read or does not follow the schema; the text names the file and the key.
class ChapterLayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ChapterLayout
{
public:
    static constexpr int kFormat = 1;
    // The station type names a slot's "type" may hold; a name's index is its station type value.
    static constexpr std::array<std::string_view, 12> kStationTypes = {
        "Reception", "Room",   "Restaurant", "Bar",  "Solarium", "Gym",
        "Cafe",      "Cinema", "Sauna",      "Yoga", "Arcade",   "Suite"};

    // data/layout/<chapter row name>.json of the shipped data.
    static std::filesystem::path PathOf(std::string_view _chapterName);
    // Throw ChapterLayoutError. Names (floors, stages, worker starts, structures, the slots of a floor) are
    // unique.
    static ChapterLayout Load(const std::filesystem::path& _path);
    static ChapterLayout Parse(std::string_view _text, std::string_view _source);

    const LayoutFloor* FindFloor(std::string_view _name) const;
    const LayoutStage* FindStage(std::string_view _name) const;
    const LayoutWorkerStart* FindWorkerStart(std::string_view _name) const;
    const LayoutStructure* FindStructure(std::string_view _name) const;

    std::string Chapter;
    std::vector<LayoutPoint> GuestSpawnPoints;
    LayoutPoint InvestorSpawnPoint;
    LayoutPoint InvestorWaitPoint;
    LayoutPoint MainWorkerStart;
    std::vector<LayoutWorkerStart> WorkerStarts;
    std::vector<LayoutStage> Stages;
    std::vector<LayoutFloor> Floors;
    std::vector<LayoutStructure> Structures;
};

} // namespace QF::Game::Kit
