/*
 * Checks the questions other code asks the chapter controller: which floor comes next, which stage
 * has an id, which stage to pick at random, which floors guests may visit and whether a room is
 * free. The fixture loads and starts the first chapter before each test. A test then changes
 * locks, work points, the player's stage index or the stage list itself and asks again. No frames
 * run in between, so the answers must come from the state at the moment of the call.
 */
#include "game/scenes/ChapterSceneTest.h"

#include "game/floors/StationWorkLogic.h"
#include "support/CaseName.h"

#include <DB_CentralAirport.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <MB_Stage.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

using ChapterScene::FloorAt;
using QF::Game::Components::Chapter::ChapterController;

FloorTests::Station& RoomsSlot(const std::string& _name)
{
    return ChapterScene::SlotAt(1, _name);
}
// Opens the rooms floor and its first room.
void OpenRoom1()
{
    // Both locks are needed: a room opened on a floor that is still locked does not count as free,
    // as one of the cases below shows.
    FloorAt(1).SetIsLocked(false);
    RoomsSlot("Room1").SetIsLocked(false);
}
// The first work point of Room1. The busy, dirty and held cases change only this one and expect no
// free room, so they rely on the room having no other free point. A room without points throws at
// at(0).
StationWorkLogic::StationWorkPoint& Room1Point()
{
    return RoomsSlot("Room1").m_StationWorkLogic->workPoints.at(0);
}

// The first chapter as the game builds it, its stages started: stage 0 the lobby (the reception only, open),
// stage 1 the rooms floor (Room1, Cafe1, Room2 …), stages 2 and 3 more floors; all but the lobby locked.
class ChapterControllerTest : public ChapterSceneTest
{
protected:
    // The base scene must exist before the chapter is loaded into it, and the stages are started
    // last, so each test begins with a running chapter.
    void SetUp() override
    {
        ChapterSceneTest::SetUp();
        LoadChapter(0);
        Start();
    }

    // Turns floors into names in the order given, so a comparison checks the order too and a
    // failure prints something readable.
    static std::vector<std::string> NamesOf(const std::vector<CentralAirport*>& _floors)
    {
        std::vector<std::string> names;
        for (const CentralAirport* floor : _floors)
            names.push_back(floor->name());
        return names;
    }
    // The text form of the stage's row id, which is the key GetStageController searches by.
    static std::string IdOf(const StageController& _stage)
    {
        return _stage.StageData->BoundRowId().ToString();
    }
};

// The player's stage index and the floor offered next.
struct NextFloorCase
{
    std::string Name;
    int StageIndex = 0;
    std::string Floor; // empty: none
};

using TestSupport::PrintTo;

class NextFloorTest : public ChapterControllerTest, public ::testing::WithParamInterface<NextFloorCase>
{
};

// The index counts from the lobby at 0, and the floor comes from the stage one higher: index 0
// gives stage 1's "C1_Rooms", and index 2 gives stage 3's "C1_Wellness". At index 3 there is no
// stage 4, so the answer is null.
TEST_P(NextFloorTest, IsTheFirstFloorOfTheStageAfterTheCurrentOne)
{
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(GetParam().StageIndex);
    const CentralAirport* next = Chapter().GetNextUnlockCentralAirport();
    // No floor becomes an empty name here, which is how the cases write "none".
    EXPECT_EQ(next != nullptr ? next->name() : "", GetParam().Floor);
    // Only a negative index is logged. Being at the last stage is a normal end of the chapter and
    // must stay silent.
    EXPECT_EQ(Logged(std::string(ChapterController::kInvalidStageIndex)), GetParam().StageIndex < 0);
}

INSTANTIATE_TEST_SUITE_P(Chapter1, NextFloorTest,
                         ::testing::Values(NextFloorCase{"AtTheLobby", 0, "C1_Rooms"},
                                           NextFloorCase{"AtStage2", 2, "C1_Wellness"},
                                           NextFloorCase{"AtTheLastStageNone", 3, ""},
                                           NextFloorCase{"ANegativeIndexIsLoggedNone", -1, ""}),
                         TestSupport::CaseName());

TEST_F(ChapterControllerTest, AStageIsFoundByTheTextOfItsRowIdOnly)
{
    for (const auto& stage : Chapter().m_ListStageController)
        EXPECT_EQ(Chapter().GetStageController(IdOf(*stage)), stage.Get());
    EXPECT_EQ(Chapter().GetStageController("no such id"), nullptr);
    // This id belongs to a real stage, so the null shows that the search is limited to this
    // chapter's own stages and does not merely reject malformed text.
    EXPECT_EQ(Chapter().GetStageController(ChapterRow(1)->FillStage().front()->Id().ToString()), nullptr)
        << "a stage of another chapter";
}

TEST_F(ChapterControllerTest, ARandomStageIsAnUnlockedOne)
{
    // One draw could hit the lobby by luck; twenty in a row make a pick that ignores the locks
    // very unlikely to pass.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Chapter().GetRandomStageController(), &StageAt(0)) << "only the lobby is open";

    // The lock changed here is the one on the stage's row, not the one on a floor.
    StageAt(2).StageData->SetIsLocked(false);
    std::set<const StageController*> seen;
    // With two open stages picked equally often, 60 draws that all give the same one have a chance
    // of about 1 in 2 to the 59th, so both can be expected in the set.
    for (int i = 0; i < 60; ++i)
        seen.insert(Chapter().GetRandomStageController());
    EXPECT_EQ(seen, (std::set<const StageController*>{&StageAt(0), &StageAt(2)}));

    StageAt(0).StageData->SetIsLocked(true);
    StageAt(2).StageData->SetIsLocked(true);
    // With each stage locked the answer is null, so callers have to be ready for no stage at all.
    EXPECT_EQ(Chapter().GetRandomStageController(), nullptr);
}

TEST_F(ChapterControllerTest, FloorsOpenToGuestsLeaveTheLobbyOut)
{
    EXPECT_TRUE(Chapter().GetActiveAllFloors().empty()) << "the open lobby is not a guest's floor";
    // Opened in reverse on purpose of the check below: the result lists rooms before dining, so it
    // follows the chapter's order and not the order of unlocking.
    FloorAt(2).SetIsLocked(false);
    FloorAt(1).SetIsLocked(false);
    EXPECT_EQ(NamesOf(Chapter().GetActiveAllFloors()), (std::vector<std::string>{"C1_Rooms", "C1_Dining"}));
}

TEST_F(ChapterControllerTest, AChapterOfOneStageOffersNoFloorToGuestsNorANextOne)
{
    // The rooms floor's stage as a chapter's only one: its rooms are the lobby's.
    OpenRoom1();
    // The rooms stage now sits at index 0. It is treated as the lobby because of its position, not
    // its content, so its open floor is left out for guests and there is no index 1 to offer next.
    Chapter().m_ListStageController = {&StageAt(1)};
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(0);

    EXPECT_TRUE(Chapter().GetActiveAllFloors().empty());
    EXPECT_EQ(Chapter().GetNextUnlockCentralAirport(), nullptr);
    EXPECT_TRUE(Chapter().IsHaveActiveRoom()) << "rooms of stage 0 count";
}

// An arrangement of the chapter and whether a room is free for a check-in.
struct RoomCase
{
    std::string Name;
    // Left empty, the chapter is asked as it was loaded.
    std::function<void(ChapterController&)> Arrange{};
    bool Free = false;
    std::string Logged; // an error text the test expects, or empty
};

class FreeRoomTest : public ChapterControllerTest, public ::testing::WithParamInterface<RoomCase>
{
};

TEST_P(FreeRoomTest, NeedsAnOpenRoomWithAFreePointThatNoGuestHolds)
{
    // Calling an empty std::function throws, so cases without an arrangement skip it.
    if (GetParam().Arrange)
        GetParam().Arrange(Chapter());
    // The question comes before the log check, because asking it is what writes the error.
    EXPECT_EQ(Chapter().IsHaveActiveRoom(), GetParam().Free);
    // An empty text means the log is not looked at; it does not demand a log without errors.
    if (!GetParam().Logged.empty())
    {
        EXPECT_TRUE(Logged(GetParam().Logged));
    }
}

// Each case that expects no room breaks one condition: the floor is locked, the station is a cafe,
// or the point is busy, dirty or held. The case with an open room is the only undisturbed one that
// must succeed.
INSTANTIATE_TEST_SUITE_P(Chapter1, FreeRoomTest,
                         ::testing::Values(RoomCase{.Name = "TheNewHotelHasNone", .Logged = ""},
                                           RoomCase{.Name = "AnOpenRoom",
                                                    .Arrange = [](ChapterController&) { OpenRoom1(); },
                                                    .Free = true,
                                                    .Logged = ""},
                                           RoomCase{.Name = "AnOpenRoomOfALockedFloor",
                                                    .Arrange = [](ChapterController&)
                                                    { RoomsSlot("Room1").SetIsLocked(false); },
                                                    .Logged = ""},
                                           RoomCase{.Name = "AnOpenCafeIsNoRoom",
                                                    .Arrange =
                                                        [](ChapterController&)
                                                    {
                                                        // Floor and cafe are both open, so the kind of
                                                        // station is the only reason left for the answer to
                                                        // be no.
                                                        FloorAt(1).SetIsLocked(false);
                                                        RoomsSlot("Cafe1").SetIsLocked(false);
                                                    },
                                                    .Logged = ""},
                                           RoomCase{.Name = "ABusyPoint",
                                                    .Arrange =
                                                        [](ChapterController&)
                                                    {
                                                        OpenRoom1();
                                                        Room1Point().SetBusy(true);
                                                    },
                                                    .Logged = ""},
                                           RoomCase{.Name = "ADirtyPoint",
                                                    .Arrange =
                                                        [](ChapterController&)
                                                    {
                                                        OpenRoom1();
                                                        Room1Point().isDirty = true;
                                                    },
                                                    .Logged = ""},
                                           RoomCase{.Name = "EveryPointHeldByAGuest",
                                                    .Arrange =
                                                        [](ChapterController&)
                                                    {
                                                        OpenRoom1();
                                                        // The point is held but neither busy nor dirty, so
                                                        // the hold has to be checked on its own.
                                                        Room1Point().AssignCustomer(true);
                                                    },
                                                    .Logged = ""},
                                           RoomCase{.Name = "AMissingStageIsLoggedAndSkipped",
                                                    .Arrange =
                                                        [](ChapterController& _chapter)
                                                    {
                                                        OpenRoom1();
                                                        // The missing stage goes to the front, so the search
                                                        // meets it before the rooms stage. It has to log it
                                                        // and carry on to find Room1, instead of giving up.
                                                        _chapter.m_ListStageController.insert(
                                                            _chapter.m_ListStageController.begin(), nullptr);
                                                    },
                                                    .Free = true,
                                                    .Logged = std::string(ChapterController::kNoFloorList)},
                                           RoomCase{.Name = "NoStagesIsLogged",
                                                    .Arrange =
                                                        [](ChapterController& _chapter)
                                                    {
                                                        // The room is opened first, so the emptied stage
                                                        // list is the only reason for the answer.
                                                        OpenRoom1();
                                                        _chapter.m_ListStageController.clear();
                                                    },
                                                    .Logged = std::string(ChapterController::kNoStageList)}),
                         TestSupport::CaseName());

} // namespace
