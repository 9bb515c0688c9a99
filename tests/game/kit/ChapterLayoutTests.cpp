/*
 * Tests the reading of a layout document on small JSON made in memory, without the game database.
 * SmallLayout builds one valid document; one test checks where its values end up, and the
 * parameterised test damages a fresh copy in a single place and expects an error that names the
 * source and the path of the key. RefusalOf turns the thrown ChapterLayoutError into text so that
 * messages can be compared. The last test covers input that never becomes a document: text that is
 * cut short and a file that does not exist.
 */
#include "game/kit/ChapterLayout.h"
#include "support/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace
{

using QF::Game::Kit::ChapterLayout;
using QF::Game::Kit::ChapterLayoutError;
using QF::Game::Kit::eLayoutDirt;
using ::testing::StartsWith;

// One floor with a reception and a room: the smallest document the schema allows, with distinct numbers.
nlohmann::json SmallLayout()
{
    // Makes a place with the same facing each time, so the tests tell points apart by position.
    const auto point = [](float _x, float _y, float _z) {
        return nlohmann::json{{"position", {_x, _y, _z}}, {"facing", {0, 0, 1}}};
    };
    // Both slots share size and tip point and differ in name, type, x, work points and queue. An
    // empty queue is passed as nlohmann::json::array(), because empty braces would make a null and
    // not a list.
    const auto slot =
        [&](const char* _name, const char* _type, float _x, nlohmann::json _workPoints, nlohmann::json _queue)
    {
        return nlohmann::json{{"name", _name},
                              {"type", _type},
                              {"position", {_x, 0, 2}},
                              {"size", {1, 1.5, 1.4}},
                              {"tipPoint", point(0.3f, 0, -1)},
                              {"workPoints", std::move(_workPoints)},
                              {"queuePoints", std::move(_queue)}};
    };
    // Has no WorkerEntryPoint, although the shipped layouts need one at every point. That is
    // allowed at this level and gives the reading test an id that is known but absent.
    nlohmann::json roomPoint = {
        {"entryPoints",
         {{{"id", "CustomerEntryPoint"}, {"position", {0, 0, -1}}, {"facing", {0, 0, 1}}},
          {{"id", "RoomInside"}, {"position", {0, 0, 0.25}}, {"facing", {0, 0, -1}}}}},
        {"dirt", {{"kind", "Object"}, {"position", {0, 0.01, -1}}, {"facing", {0, 0, 1}}}},
        {"dirtyCount", 2}};
    // A null dirt is the written form of "shows no dirt" and must be read as an empty optional.
    nlohmann::json deskPoint = {
        {"entryPoints", {{{"id", "WorkerEntryPoint"}, {"position", {0, 0, 0.5}}, {"facing", {0, 0, -1}}}}},
        {"dirt", nullptr},
        {"dirtyCount", 3}};
    // The origin has a height of 6, so a floor point left in its own frame cannot pass for a world
    // position. The reception is slot 0 and the room slot 1, and the broken cases rely on that
    // order.
    nlohmann::json floor = {
        {"name", "Lobby"},
        {"stage", "Stage1"},
        {"origin", {0, 6, 0}},
        {"size", {10, 3, 3}},
        {"elevatorRange", {5.5, 8.4}},
        {"elevatorPoint", point(-4.5f, 0, 1)},
        {"queuePoints", {point(-2, 0, 0.5f), point(-2.7f, 0, 0.5f)}},
        {"floorIndex", 4},
        {"camera", {{"position", {0, 5, -18}}, {"lookAt", {0, 1.5, 1.5}}, {"orthographicSize", 9.5}}},
        {"windows", {{"unlock", point(0, 1.5f, -0.2f)}, {"level", point(0, 2.2f, -0.2f)}}},
        {"scenery",
         {{{"kind", "Plant"},
           {"size", {0.4, 0.8, 0.4}},
           {"position", {4.8, 0, 0.15}},
           {"facing", {0, 0, -1}}}}},
        {"slots",
         {slot("Reception", "Reception", -3, {deskPoint}, {point(0, 0, -1), point(0.7f, 0, -1)}),
          slot("Room1", "Room", -1.5f, {roomPoint}, nlohmann::json::array())}}};
    // Places here are written in world space, with the floor's height of 6 already in y. "Stage1"
    // is listed under stages because the floor, the worker start and the structure refer to it by
    // name.
    return {
        {"format", 1},
        {"chapter", "ChapterX"},
        {"guestSpawnPoints", {point(4.6f, 6, 1.3f)}},
        {"investorSpawnPoint", point(4.6f, 6, 0.7f)},
        {"investorWaitPoint", point(1, 6, 0.35f)},
        {"mainWorkerStart", point(2.8f, 6, 0.35f)},
        {"workerStarts",
         {{{"name", "Worker1"}, {"stage", "Stage1"}, {"position", {4, 6, 0.35}}, {"facing", {0, 0, -1}}}}},
        {"stages", {{{"name", "Stage1"}, {"waitingPoints", {point(4, 6, 0.35f), point(3.4f, 6, 0.35f)}}}}},
        {"floors", {floor}},
        {"structures",
         {{{"name", "Tower"},
           {"stage", "Stage1"},
           {"position", {6, 6, 1.5}},
           {"camera", {{"position", {6, 9, -15}}, {"lookAt", {6, 7, 1.5}}, {"orthographicSize", 4}}}}}}};
}

// Goes through text on purpose, so the tests use the same parser as a layout given as a string.
// The second argument is the source name that error messages begin with.
ChapterLayout ParseJson(const nlohmann::json& _json)
{
    return ChapterLayout::Parse(_json.dump(), "small.json");
}

// The error text of a refused document, or "accepted".
std::string RefusalOf(const std::function<void()>& _read)
{
    // Other exception types are not caught, so a fault that surfaces as, say, a raw JSON exception
    // fails the test and is not taken for a proper refusal.
    try
    {
        _read();
        return "accepted";
    }
    catch (const ChapterLayoutError& _error)
    {
        return _error.what();
    }
}

TEST(ChapterLayoutTest, ReadsEveryKeyIntoItsFrame)
{
    const ChapterLayout layout = ParseJson(SmallLayout());
    EXPECT_EQ(layout.Chapter, "ChapterX");
    ASSERT_EQ(layout.Floors.size(), 1u);
    const auto& floor = layout.Floors[0];
    // Compares addresses: the lookup has to return the entry inside the layout, not a copy of it.
    EXPECT_EQ(layout.FindFloor("Lobby"), &floor);
    EXPECT_EQ(layout.FindFloor("Nowhere"), nullptr);
    EXPECT_EQ(floor.Stage, "Stage1");
    // Exact comparison works because both sides are rounded to float: the 8.4 in the JSON must
    // become the same value as 8.4f.
    EXPECT_EQ(floor.ElevatorRange, Engine::Vector2(5.5f, 8.4f));
    EXPECT_EQ(floor.FloorIndex, 4);
    EXPECT_EQ(floor.Camera.OrthographicSize, 9.5f);
    ASSERT_EQ(floor.QueuePoints.size(), 2u);
    // Floor points are relative to the floor, slot points to the slot.
    EXPECT_EQ(floor.ToWorld(floor.ElevatorPoint.Position), Engine::Vector3(-4.5f, 6, 1));
    const auto* room = floor.FindSlot("Room1");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Type, "Room");
    ASSERT_EQ(room->WorkPoints.size(), 1u);
    const auto& point = room->WorkPoints[0];
    EXPECT_EQ(point.DirtyCount, 2);
    ASSERT_TRUE(point.Dirt.has_value());
    EXPECT_EQ(point.Dirt->Kind, eLayoutDirt::Object);
    ASSERT_NE(point.FindEntryPoint("RoomInside"), nullptr);
    // The three frames add up: the floor origin (0, 6, 0), the slot at (-1.5, 0, 2) and the entry
    // point at (0, 0, 0.25) give (-1.5, 6, 2.25).
    EXPECT_EQ(floor.ToWorld(*room, point.FindEntryPoint("RoomInside")->Point.Position),
              Engine::Vector3(-1.5f, 6, 2.25f));
    EXPECT_EQ(point.FindEntryPoint("WorkerEntryPoint"), nullptr);
    const auto* desk = floor.FindSlot("Reception");
    ASSERT_NE(desk, nullptr);
    EXPECT_FALSE(desk->WorkPoints[0].Dirt.has_value());
    EXPECT_EQ(desk->QueuePoints.size(), 2u);
    EXPECT_EQ(floor.Scenery.at(0).Kind, "Plant");
    // Chapter places and waiting points are world positions.
    EXPECT_EQ(layout.GuestSpawnPoints.at(0).Position, Engine::Vector3(4.6f, 6, 1.3f));
    ASSERT_NE(layout.FindWorkerStart("Worker1"), nullptr);
    EXPECT_EQ(layout.FindWorkerStart("Worker1")->Stage, "Stage1");
    ASSERT_NE(layout.FindStage("Stage1"), nullptr);
    EXPECT_EQ(layout.FindStage("Stage1")->WaitingPoints.size(), 2u);
    const auto* tower = layout.FindStructure("Tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->Stage, "Stage1");
    EXPECT_EQ(tower->Position, Engine::Vector3(6, 6, 1.5f));
    EXPECT_EQ(tower->Camera.LookAt, Engine::Vector3(6, 7, 1.5f));
    EXPECT_EQ(tower->Camera.OrthographicSize, 4.0f);
    // A name that is not in the list gives null, as it does for floors.
    EXPECT_EQ(layout.FindStructure("Floor"), nullptr);
}

// One way to damage the small layout and the message it must lead to.
struct BrokenCase
{
    const char* Name;
    // Changes the document in place. It may replace the whole root, as NotAnObject does.
    std::function<void(nlohmann::json&)> Break;
    const char* Reported; // in the error text after the source name
};

using TestSupport::PrintTo;

// Needs no shared state, as each test builds its own document.
class ChapterLayoutBrokenTest : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(ChapterLayoutBrokenTest, IsRefusedNamingTheKey)
{
    // A fresh document for every case, so exactly one thing is wrong and the reported key can be
    // no other.
    nlohmann::json json = SmallLayout();
    GetParam().Break(json);
    // Just the start of the message is compared, so a case can stop early, as the one ending in
    // "is none of" does. If the document were accepted, the text "accepted" would not match the
    // prefix and the test would fail.
    EXPECT_THAT(RefusalOf([&] { ParseJson(json); }),
                StartsWith(std::string("small.json: ") + GetParam().Reported));
}

// Returns a reference into the document, so a change made through it stays there. This is the
// reception; cases that need the room's dirt or its second entry point spell out slots[1]
// themselves.
nlohmann::json& FirstSlot(nlohmann::json& _json)
{
    return _json["floors"][0]["slots"][0];
}

// Each case pairs a change with the path of the offending key, counted from 0. Duplicates are
// reported at the later entry, so a floor pushed a second time is floors[1]. Some values sit just
// past a limit: 2147483648 is one more than a signed 32-bit integer holds, and 1e300 is a valid
// double but too large for a float. A wrong root has no path, so its message follows the source
// name directly.
INSTANTIATE_TEST_SUITE_P(
    Documents, ChapterLayoutBrokenTest,
    ::testing::Values(
        BrokenCase{"AnotherFormat", [](nlohmann::json& _j) { _j["format"] = 2; },
                   "format: expected 1, not 2"},
        BrokenCase{"NoChapter", [](nlohmann::json& _j) { _j.erase("chapter"); }, "chapter: missing"},
        BrokenCase{"FloorsNotAList", [](nlohmann::json& _j) { _j["floors"] = nlohmann::json::object(); },
                   "floors: expected an array"},
        BrokenCase{"TwoNumberOrigin",
                   [](nlohmann::json& _j) {
                       // Two numbers where three are needed; the error names the array as a whole,
                       // not the absent element.
                       _j["floors"][0]["origin"] = {0, 6};
                   },
                   "floors[0].origin: expected an array of 3 numbers"},
        BrokenCase{"TextForANumber",
                   [](nlohmann::json& _j) { _j["floors"][0]["camera"]["orthographicSize"] = "9.5"; },
                   "floors[0].camera.orthographicSize: expected a number"},
        BrokenCase{"FractionalDirtyCount",
                   [](nlohmann::json& _j) { FirstSlot(_j)["workPoints"][0]["dirtyCount"] = 1.5; },
                   "floors[0].slots[0].workPoints[0].dirtyCount: expected a 32-bit whole number"},
        BrokenCase{"DirtyCountPastTheSignedRange",
                   [](nlohmann::json& _j) {
                       // The largest unsigned 64-bit value would turn into -1 if it were converted
                       // to a signed type before the range check, so the reader has to look at the
                       // unsigned value.
                       FirstSlot(_j)["workPoints"][0]["dirtyCount"] =
                           std::numeric_limits<std::uint64_t>::max();
                   },
                   "floors[0].slots[0].workPoints[0].dirtyCount: expected a 32-bit whole number"},
        BrokenCase{"FloorIndexPastInt",
                   [](nlohmann::json& _j) { _j["floors"][0]["floorIndex"] = 2147483648LL; },
                   "floors[0].floorIndex: expected a 32-bit whole number"},
        BrokenCase{
            "UnknownDirtKind",
            [](nlohmann::json& _j) { _j["floors"][0]["slots"][1]["workPoints"][0]["dirt"]["kind"] = "Mud"; },
            "floors[0].slots[1].workPoints[0].dirt.kind: \"Mud\" is none of \"Object\", \"BlendShape\""},
        BrokenCase{"EntryPointWithoutId",
                   [](nlohmann::json& _j) { FirstSlot(_j)["workPoints"][0]["entryPoints"][0].erase("id"); },
                   "floors[0].slots[0].workPoints[0].entryPoints[0].id: missing"},
        BrokenCase{"UnknownEntryPointId",
                   [](nlohmann::json& _j)
                   { _j["floors"][0]["slots"][1]["workPoints"][0]["entryPoints"][1]["id"] = "roomInside"; },
                   "floors[0].slots[1].workPoints[0].entryPoints[1].id: \"roomInside\" is none of"},
        BrokenCase{"UnknownStationType",
                   [](nlohmann::json& _j) { _j["floors"][0]["slots"][1]["type"] = "Spa"; },
                   "floors[0].slots[1].type: \"Spa\" is none of \"Reception\", \"Room\""},
        BrokenCase{"EmptyName", [](nlohmann::json& _j) { FirstSlot(_j)["name"] = ""; },
                   "floors[0].slots[0].name: expected a non-empty text"},
        BrokenCase{"FloorOfNoStage", [](nlohmann::json& _j) { _j["floors"][0]["stage"] = "Stage9"; },
                   "floors[0].stage: no stage named \"Stage9\" in \"stages\""},
        BrokenCase{"WorkerOfNoStage", [](nlohmann::json& _j) { _j["workerStarts"][0]["stage"] = "Stage0"; },
                   "workerStarts[0].stage: no stage named \"Stage0\" in \"stages\""},
        BrokenCase{"StructureOfNoStage", [](nlohmann::json& _j) { _j["structures"][0]["stage"] = "Stage2"; },
                   "structures[0].stage: no stage named \"Stage2\" in \"stages\""},
        BrokenCase{"StructureWithoutCamera", [](nlohmann::json& _j) { _j["structures"][0].erase("camera"); },
                   "structures[0].camera: missing"},
        BrokenCase{"StructureTwice",
                   [](nlohmann::json& _j) { _j["structures"].push_back(_j["structures"][0]); },
                   "structures[1]: a second entry named \"Tower\""},
        BrokenCase{"InfiniteCoordinate",
                   [](nlohmann::json& _j) { _j["investorWaitPoint"]["position"][1] = 1e300; },
                   "investorWaitPoint.position[1]: the number is out of range"},
        BrokenCase{"RangeUpsideDown",
                   [](nlohmann::json& _j) { _j["floors"][0]["elevatorRange"] = {8.4, 5.5}; },
                   "floors[0].elevatorRange: the lowest height is above the highest"},
        BrokenCase{"FloorTwice", [](nlohmann::json& _j) { _j["floors"].push_back(_j["floors"][0]); },
                   "floors[1]: a second entry named \"Lobby\""},
        BrokenCase{"SlotTwice", [](nlohmann::json& _j) { _j["floors"][0]["slots"][1]["name"] = "Reception"; },
                   "floors[0].slots[1]: a second entry named \"Reception\""},
        BrokenCase{"WorkerTwice",
                   [](nlohmann::json& _j) { _j["workerStarts"].push_back(_j["workerStarts"][0]); },
                   "workerStarts[1]: a second entry named \"Worker1\""},
        BrokenCase{"NotAnObject", [](nlohmann::json& _j) { _j = nlohmann::json::array(); },
                   "expected an object"}),
    TestSupport::CaseName());

TEST(ChapterLayoutTest, TextThatIsNoJsonAndAMissingFileAreRefused)
{
    // The text breaks off after a comma. Only the prefix is compared, because the rest of the
    // message is left open here.
    EXPECT_THAT(RefusalOf([] { ChapterLayout::Parse("{\"format\": 1,", "cut.json"); }),
                StartsWith("cut.json: not JSON: "));
    // Placed in the temporary directory under a name that this test never creates.
    const std::filesystem::path missing = std::filesystem::path(testing::TempDir()) / "no-such-layout.json";
    // The full text is compared here, and it begins with the path in the place where parsed text
    // has its source name.
    EXPECT_EQ(RefusalOf([&] { ChapterLayout::Load(missing); }), missing.string() + ": cannot be read");
}

} // namespace
