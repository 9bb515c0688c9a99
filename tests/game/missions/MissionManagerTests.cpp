/*
 * Checks how missions advance and complete, and what the mission button shows of it. The step
 * tests swap the manager's missions for a small set of their own, buy one floor level through the
 * real floor code, and compare the stored amounts and the order of events. Others write amounts
 * straight into the rows, to test the calculated IsCompleted column and the button's title, slider
 * and colours. Floors get their lock and level before the missions load, and the manager's list is
 * replaced only after it.
 */
#include "game/missions/MissionSceneTest.h"
#include "support/CaseName.h"

#include "core/ui/Slider/UISlider.h"
#include "game/missions/CalculateMissionIsComplete.h"

#include <DB_Currency.h>
#include <db/Calculator.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace MissionTests
{
namespace
{

// The defaults describe an open level mission on the lobby that needs a single step, so a case
// spells out only what differs.
struct MissionRowCase
{
    int Stage = 0; // index in the first chapter
    bool Unlock = false;
    int Required = 1;
    int Completed = 0;
};

// Completed lists the amounts expected after the purchase, one per mission and in the same order.
struct StepCase
{
    const char* Name;
    std::vector<MissionRowCase> Missions;
    // Also the index into m_Floors, which works because the test loads floors 0 and 1 in that
    // order.
    int PurchaseStage = 0;
    std::vector<int> Completed;
    // "step i" / "completed i" for the events, in order, with i the mission's place.
    std::vector<std::string> Events;
};

using TestSupport::PrintTo;

// One level bought on a floor of the lobby or of the second stage, both bought and at level 1 already.
class MissionStepTest : public MissionSceneTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(MissionStepTest, AFloorLevelPurchaseAdvancesEveryOpenMissionOfItsStageAndKind)
{
    const StepCase& test = GetParam();
    // Both floors start unlocked at level 1, so the purchase is a plain level step from 1 to 2 and
    // not the opening of a floor.
    for (const int stage : {0, 1})
    {
        FloorOf(stage)->SetIsLocked(false);
        FloorOf(stage)->SetCurrentIncrementalLevel(1);
    }
    LoadMissions({0, 1});
    std::vector<DB_MissionData::Ptr> missions;
    for (const MissionRowCase& mission : test.Missions)
        missions.push_back(
            NewMission(StageOf(mission.Stage),
                       mission.Unlock ? DB_MissionType::E_Unlock() : DB_MissionType::E_Incremental(),
                       mission.Required, mission.Completed));
    // Replaces what the load put there, so only the case's missions can take a step. It has to
    // come after LoadMissions for that reason.
    Manager().MissionDatas.emplace(missions.begin(), missions.end());
    std::vector<std::string> events;
    // A row that isn't in the list gives the list's size, so a stray event shows up as an index no
    // case expects.
    const auto place = [&missions](const DB_MissionData::Ptr& _row)
    { return std::find(missions.begin(), missions.end(), _row) - missions.begin(); };
    // Declared after the containers the handlers capture by reference, so it is destroyed before
    // them.
    Engine::Connections watch;
    watch += Manager().OnMissionStepCompleted.Connect(
        [&](const auto& _row) { events.push_back(fmt::format("step {0}", place(_row))); });
    watch += Manager().OnMissionCompleted.Connect(
        [&](const auto& _row) { events.push_back(fmt::format("completed {0}", place(_row))); });
    // Far more than one level needs, so the purchase can't fail for lack of cash.
    Cash().SetBalance(Db::BigInteger(1000000000));

    ASSERT_TRUE(m_Floors[static_cast<std::size_t>(test.PurchaseStage)].Levels->Increment());

    std::vector<int> completed;
    for (const auto& mission : missions)
        completed.push_back(mission->CompletedAmount());
    EXPECT_EQ(completed, test.Completed);
    EXPECT_EQ(events, test.Events);
}

// A purchase on stage 0 takes the first case from 0, 3, 0, 0 to 1, 4, 0, 0: the unlock mission and
// the other stage's mission stay put. In the third case 3 of 4 becomes 4 of 4, and its completion
// is raised before the next mission's step, so missions are handled one at a time, not all steps
// first.
INSTANTIATE_TEST_SUITE_P(Missions, MissionStepTest,
                         ::testing::Values(StepCase{.Name = "TwoOpenMissionsOfTheStageAndKindBothAdvance",
                                                    .Missions = {{.Stage = 0, .Required = 5},
                                                                 {.Stage = 0, .Required = 9, .Completed = 3},
                                                                 {.Stage = 0, .Unlock = true, .Required = 3},
                                                                 {.Stage = 1, .Required = 5}},
                                                    .Completed = {1, 4, 0, 0},
                                                    .Events = {"step 0", "step 1"}},
                                           StepCase{.Name = "ACompleteMissionTakesNoStepAndRaisesNothing",
                                                    .Missions = {{.Stage = 0, .Required = 3, .Completed = 3},
                                                                 {.Stage = 0, .Required = 5, .Completed = 7}},
                                                    .Completed = {3, 7},
                                                    .Events = {}},
                                           StepCase{.Name = "TheLastStepRaisesTheStepThenTheCompletion",
                                                    .Missions = {{.Stage = 0, .Required = 4, .Completed = 3},
                                                                 {.Stage = 0, .Required = 6}},
                                                    .Completed = {4, 1},
                                                    .Events = {"step 0", "completed 0", "step 1"}},
                                           StepCase{.Name = "APurchaseOnAStageWithoutMissionsChangesNothing",
                                                    .Missions = {{.Stage = 1, .Required = 5},
                                                                 {.Stage = 1, .Unlock = true, .Required = 2}},
                                                    .PurchaseStage = 0,
                                                    .Completed = {0, 0},
                                                    .Events = {}}),
                         TestSupport::CaseName());

// Completed is measured against the 3 that the test requires.
struct CompleteCase
{
    const char* Name;
    int Completed;
    bool IsCompleted;
};

class MissionCompleteColumnTest : public GameWorldTest, public ::testing::WithParamInterface<CompleteCase>
{
};

// Writes the amount and reads the column straight back, with no frame or refresh between, so the
// column may not lag behind the row.
TEST_P(MissionCompleteColumnTest, IsCompletedFollowsTheCompletedAmountAtOnce)
{
    const auto mission = DB_MissionData::NewEntity([](DB_MissionData& _row) { _row.SetRequiredAmount(3); });
    mission->SetCompletedAmount(GetParam().Completed);
    EXPECT_EQ(mission->IsCompleted(), GetParam().IsCompleted);
}

// Going past the requirement still counts: 4 of 3 is complete, so the comparison can't be a plain
// equality.
INSTANTIATE_TEST_SUITE_P(Missions, MissionCompleteColumnTest,
                         ::testing::Values(CompleteCase{"TwoOfThree", 2, false},
                                           CompleteCase{"ThreeOfThree", 3, true},
                                           CompleteCase{"FourOfThree", 4, true}),
                         TestSupport::CaseName());

TEST_F(GameWorldTest, MissionIsCompleteIsFalseForARowOfAnotherTable)
{
    const auto other = DB_Currency::E_Gem();
    // Pairs a mission column with a currency row. The calculator has to notice that the entity is
    // no mission and answer false, not read it as one.
    const Db::CalculatorContext context{DB_MissionData::Col_IsCompleted(), *other};
    EXPECT_FALSE(QF::Game::Components::Missions::CalculateMissionIsComplete().Get(context));
}

TEST_F(MissionSceneTest, AChapterWithoutAMissionsRowHidesTheButtonAndThePopupHasNoLines)
{
    LoadMissions();
    ASSERT_TRUE(Manager().MissionDatas.has_value()) << "the first chapter has missions";
    ASSERT_FALSE(Popup().MissionItems().empty());
    Button().CheckVisual();
    ASSERT_TRUE(Button().IsVisible());

    // The count is one past the last index, so the lookup finds no missions row for this chapter.
    Progress().SetCurrentChapterIndex(DB_Missions::CountEntities());
    // Cleared so that the line looked for at the end can come only from the second load.
    m_Log.Lines.clear();
    RunChapterLoad();
    Button().CheckVisual();

    // The list is absent, not merely empty, which is how a chapter without missions is told apart.
    EXPECT_FALSE(Manager().MissionDatas.has_value());
    EXPECT_EQ(Manager().CurrentMission(), nullptr);
    EXPECT_EQ(Manager().GetFirstMissionData(), nullptr);
    EXPECT_FALSE(Button().IsVisible()) << "hidden at once";
    EXPECT_TRUE(Popup().MissionItems().empty());
    EXPECT_FALSE(LinesWith("the line template or the container is missing").empty());
}

TEST_F(MissionSceneTest, TheButtonShowsTheFirstOpenMissionWithItsTitleAndProgress)
{
    LoadMissions();
    const auto first = Manager().GetFirstMissionData();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->RequiredAmount(), 4) << "the lobby's first mission: level 4 bought";
    first->SetCompletedAmount(1);
    Button().CheckVisual();
    // The floor window counts levels from 1: the mission ends on the purchase of level 4, shown as "Level 5".
    EXPECT_EQ(Button().m_MissionDescriptionText->text(), "Upgrade Stage1 To Level 5");
    // 1 of 4 completed.
    EXPECT_FLOAT_EQ(Button().sliderProgress->value(), 0.25f);

    first->SetRequiredAmount(8);
    first->SetCompletedAmount(2);
    Button().CheckSlider(first);
    EXPECT_FLOAT_EQ(Button().sliderProgress->value(), 0.25f) << "2 of 8";
    // Zero required would mean dividing by zero, so this case needs an answer of its own.
    first->SetRequiredAmount(0);
    Button().CheckSlider(first);
    EXPECT_FLOAT_EQ(Button().sliderProgress->value(), 1.0f) << "nothing required reads full";
}

TEST_F(MissionSceneTest, TheButtonTakesTheCollectColourOnCompletionAndTheNextMissionAtTheClaim)
{
    FloorOf(0)->SetIsLocked(false);
    // Three levels are already bought, so the next purchase is the fourth, the one the first
    // mission ends on.
    FloorOf(0)->SetCurrentIncrementalLevel(3);
    LoadMissions({0});
    Button().CheckVisual();
    const auto first = Button().FirstMission();
    ASSERT_NE(first, nullptr);
    // Brings the mission in line with the floor: 3 of 4 done, still in the base colour, one
    // purchase short.
    first->SetCompletedAmount(3);
    Button().CheckVisual();
    EXPECT_EQ(Button().m_ContainerImage->color(), Button().ContainerBaseColor);
    Cash().SetBalance(Db::BigInteger(1000000000));

    ASSERT_TRUE(m_Floors[0].Levels->Increment());

    EXPECT_TRUE(first->IsCompleted());
    EXPECT_EQ(Button().FirstMission(), first) << "kept until the next CheckVisual";
    EXPECT_FLOAT_EQ(Button().sliderProgress->value(), 1.0f);
    EXPECT_EQ(Button().m_ContainerImage->color(), Button().ContainerCollectColor);

    // The flag goes before the event: the button answers by looking for the first mission not yet
    // collected, and would otherwise find this one again.
    first->SetIsRewardCollected(true);
    Manager().OnMissionClaimed.Invoke(first);
    ASSERT_NE(Button().FirstMission(), nullptr);
    // The lobby's second mission, shown as Level 10 because the title is one above the amount.
    EXPECT_EQ(Button().FirstMission()->RequiredAmount(), 9);
    EXPECT_EQ(Button().m_MissionDescriptionText->text(), "Upgrade Stage1 To Level 10");
    EXPECT_EQ(Button().m_ContainerImage->color(), Button().ContainerBaseColor);
}

} // namespace
} // namespace MissionTests
