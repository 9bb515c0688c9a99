/*
 * Drives the missions popup frame by frame: which lines are in view and at what height, what a
 * collected line looks like, and how the lines slide up. SetUp trims the chapter to five missions
 * before anything loads, then shows the popup and lets it settle. Collecting has two stages: the
 * click pays and marks the mission, and CompleteAction then lays the lines out again and starts
 * the slides. Heights are compared by exact frame counts, so an added or dropped RunFrame changes
 * the expected numbers.
 */
#include "game/missions/MissionSceneTest.h"

#include "core/managers/WalletManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"

#include <DB_Currency.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <cmath>
#include <string>
#include <vector>

namespace MissionTests
{
namespace
{

// The first chapter cut down to its first five missions, the popup shown and its lines in place.
class MissionPopupTest : public MissionSceneTest
{
protected:
    void SetUp() override
    {
        MissionSceneTest::SetUp();
        // The surplus rows go before LoadMissions, so manager and popup never see more than five.
        const auto missions = DB_Missions::GetEntity(0)->FillMissionData();
        for (std::size_t i = 5; i < missions.size(); ++i)
            missions[i]->Delete();
        LoadMissions();
        ASSERT_EQ(Popup().MissionItems().size(), 5u);
        Popup().Show(false);
        // Time for the popup to finish showing, so the tests start from lines at rest.
        RunSeconds(0.5);
    }

    // Looks the line up on each call, so it also finds the new line after a rebuild. A reference
    // kept across a rebuild would not.
    static UIPopupMissionItem& Line(std::size_t _index) { return *Popup().MissionItems().at(_index).Get(); }
    // The lines' heights, with none for a line out of view.
    static std::vector<float> Heights()
    {
        std::vector<float> heights;
        // NAN can't be mistaken for a real height, but it doesn't equal itself either, so
        // ExpectHeights has to test for it separately.
        for (const auto& line : Popup().MissionItems())
            heights.push_back(line->gameObject().activeSelf() ? LineY(*line) : NAN);
        return heights;
    }
    static void ExpectHeights(const std::vector<float>& _expected)
    {
        const std::vector<float> heights = Heights();
        ASSERT_EQ(heights.size(), _expected.size());
        for (std::size_t i = 0; i < heights.size(); ++i)
        {
            SCOPED_TRACE(i);
            if (std::isnan(_expected[i]))
                EXPECT_TRUE(std::isnan(heights[i])) << "out of view";
            else
                EXPECT_NEAR(heights[i], _expected[i], 0.01f);
        }
    }
    static bool Active(const Engine::Component* _part) { return _part->gameObject().activeSelf(); }
    // Changes only the row; the line's buttons follow once UpdateItem runs.
    static void Complete(const DB_MissionData::Ptr& _mission)
    {
        _mission->SetCompletedAmount(_mission->RequiredAmount());
    }
};

TEST_F(MissionPopupTest, FiveUncollectedMissionsShowTheFirstThreeAtTheirSlots)
{
    // Slots lie 250 apart from 0 downwards, and only three are in view.
    ExpectHeights({0, -250, -500, NAN, NAN});
    EXPECT_EQ(Line(0).gameObject().name, "Mission1");
    EXPECT_EQ(Line(0).txtTitle->text(), "Upgrade Stage1 To Level 5");
    EXPECT_EQ(Line(0).txtProgress->text(), "0/4");
    EXPECT_EQ(Line(0).txtRewardAmount->text(), "10");
    EXPECT_TRUE(Active(Line(0).btnGo.Get())) << "open";
    EXPECT_FALSE(Active(Line(0).btnCollect.Get()));
    EXPECT_FALSE(Active(Line(0).imgCompleted.Get()));
}

TEST_F(MissionPopupTest, CollectingTheFirstSlidesTheNextThreeUpAndTheNewcomerFromFiveHundredBelow)
{
    Complete(Line(0).MissionData());
    Line(0).UpdateItem();
    ASSERT_TRUE(Active(Line(0).btnCollect.Get()));
    ASSERT_TRUE(Line(0).btnCollect->IsInteractable());
    EXPECT_FALSE(Active(Line(0).btnGo.Get()));

    Line(0).OnClickBtnCollectReward();
    // Nothing moves until the lines are laid out again.
    ExpectHeights({0, -250, -500, NAN, NAN});
    Line(0).CompleteAction();

    // Each slide takes its first step at once: 1 of 12 frames (0.2 s), 1 of 15 (0.25 s).
    ExpectHeights({NAN, -250 + 250 / 12.0f, -500 + 250 / 12.0f, -1000 + 500 / 15.0f, NAN});
    // Ten frames, as the count starts at 1: with the step taken at once that makes 11 steps.
    for (int frame = 1; frame < 11; ++frame)
        RunFrame();
    // One frame short of the end: the second line is at about -20.8, the newcomer at about -633.3.
    ExpectHeights({NAN, -250 + 250 * 11 / 12.0f, -500 + 250 * 11 / 12.0f, -1000 + 500 * 11 / 15.0f, NAN});
    RunFrame();
    // The 12-frame slides are done, while the newcomer has covered 400 of its 500 and stands at
    // -600.
    ExpectHeights({NAN, 0, -250, -1000 + 500 * 12 / 15.0f, NAN});
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    ExpectHeights({NAN, 0, -250, -500, NAN});
    RunSeconds(0.5);
    // Still the same half a second later: no slide overshoots or starts again.
    ExpectHeights({NAN, 0, -250, -500, NAN});
}

TEST_F(MissionPopupTest, ACollectedLineShowsTheMarkNoButtonsAndTheCompletedFill)
{
    auto& gems = *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance("Gem");
    const Db::BigInteger before = gems.Amount();
    Engine::GameObject* sender = nullptr;
    float seconds = 0;
    Engine::Connection paid = gems.ActionAddBalance.Connect(
        [&](Engine::GameObject* _sender, float _seconds, bool)
        {
            sender = _sender;
            seconds = _seconds;
        });
    std::vector<DB_MissionData::Ptr> claimed;
    Engine::Connection claim =
        Manager().OnMissionClaimed.Connect([&](const auto& _row) { claimed.push_back(_row); });
    // The line isn't refreshed here, so the click has to judge by the row and not by the button on
    // show.
    Complete(Line(0).MissionData());

    Line(0).OnClickBtnCollectReward();
    Line(0).OnClickBtnCollectReward(); // once only

    // Two clicks, one payment: the second finds the reward already collected.
    EXPECT_EQ(gems.Amount(), before + Db::BigInteger(10));
    // The reward icon is passed as the sender of the payment.
    EXPECT_EQ(sender, &Line(0).imgRewardIcon->gameObject());
    EXPECT_FLOAT_EQ(seconds, 0.25f);
    const auto sources = NamedEvents("currency_source");
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.back().value("source", ""), "Mission_Collect_Reward");
    // Exactly one claim, for this mission, in spite of the second click.
    EXPECT_EQ(claimed, std::vector<DB_MissionData::Ptr>{Line(0).MissionData()});
    EXPECT_TRUE(Line(0).MissionData()->IsRewardCollected());
    EXPECT_TRUE(Active(Line(0).imgCompleted.Get()));
    EXPECT_FALSE(Active(Line(0).btnCollect.Get()));
    EXPECT_FALSE(Active(Line(0).btnGo.Get()));
    EXPECT_EQ(Line(0).sliderProgress->fillRect()->GetComponent<Engine::UI::Image>()->color(),
              Line(0).sliderCompletedColor);
}

// F19: the balance is looked up before the flag is set.
TEST_F(MissionPopupTest, ARewardInACurrencyWithoutABalanceIsLoggedAndStaysCollectable)
{
    const auto mission = Line(0).MissionData();
    // No balance exists for this currency, so the reward can't be paid out.
    mission->SetRewardCurrency(DB_Currency::E_RealMoney());
    Complete(mission);
    Line(0).UpdateItem();
    m_Log.Lines.clear();

    Line(0).OnClickBtnCollectReward();

    // Still false, so the reward isn't lost: the mission can be collected later.
    EXPECT_FALSE(mission->IsRewardCollected());
    EXPECT_FALSE(LinesWith(mission->name()).empty()) << "the error names the mission";
    EXPECT_TRUE(Active(Line(0).btnCollect.Get()));
}

TEST_F(MissionPopupTest, ASlideRestartedMidwayEndsAtTheNewTarget)
{
    // One second long, so after the six frames below it is still far from its end.
    Line(0).MoveTo({0, -1000}, 1.0f);
    for (int frame = 0; frame < 6; ++frame)
        RunFrame();
    Line(0).MoveTo({0, -100}, 0.2f);
    RunSeconds(0.5);
    EXPECT_NEAR(LineY(Line(0)), -100, 0.01f);
    // By now 1.6 s have passed, more than the first slide's full second; had it gone on running,
    // the line would stand at -1000.
    RunSeconds(1);
    EXPECT_NEAR(LineY(Line(0)), -100, 0.01f) << "the first slide does not come back";
}

TEST_F(MissionPopupTest, LinesRebuiltMidSlideTakeTheirSlidesWithThem)
{
    Complete(Line(0).MissionData());
    Line(0).OnClickBtnCollectReward();
    Line(0).CompleteAction();
    // One frame in, the slides are under way when the chapter load replaces the lines.
    RunFrame();

    RunChapterLoad();
    // Longer than either slide, so one left over from the old lines would have run in this time.
    RunSeconds(0.5);

    ASSERT_EQ(Popup().MissionItems().size(), 5u);
    // The claim is kept in the mission's row, so the rebuilt line still knows of it.
    EXPECT_TRUE(Line(0).MissionData()->IsRewardCollected());
}

TEST_F(MissionPopupTest, WhileShownEveryStepRefreshesTheLinesAndLogsIt)
{
    const auto mission = Line(0).MissionData();
    m_Log.Lines.clear();
    Manager().CompleteMissionStep(mission->Station(), mission->MissionType(), 3);
    EXPECT_EQ(Line(0).txtProgress->text(), "3/4");
    // The step of 3 reaches both missions, giving 3 of 4 and 3 of 9, so two steps are logged and
    // no completion.
    EXPECT_EQ(LinesWith(" Mission Step Completed: Incremental").size(), 2u)
        << "both of the lobby's level missions";
    EXPECT_TRUE(LinesWith(" Mission Completed:").empty());

    Manager().CompleteMissionStep(mission->Station(), mission->MissionType(), 1);
    EXPECT_TRUE(Active(Line(0).btnCollect.Get()));
    // One more step makes 4 of 4 and 4 of 9: only the first completes.
    EXPECT_EQ(LinesWith(" Mission Completed: Incremental").size(), 1u);

    Popup().Hide(false);
    RunSeconds(0.5);
    m_Log.Lines.clear();
    // The second mission is still open and does take this step, so an empty log means the hidden
    // popup isn't listening, not that nothing happened.
    Manager().CompleteMissionStep(mission->Station(), mission->MissionType(), 1);
    EXPECT_TRUE(LinesWith("Mission Step Completed").empty()) << "hidden: not followed";
}

TEST_F(MissionPopupTest, GoWithoutAStageOnTheMapHidesThePopupAndWarnsNamingTheStage)
{
    m_Log.Lines.clear();
    Line(0).OnClickBtnGo();
    // Leaves the popup time to finish hiding before its visibility is read.
    RunSeconds(1);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(LinesWith("Mission stage \"Stage1\"").empty());
}

} // namespace
} // namespace MissionTests
