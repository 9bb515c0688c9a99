/*
 * Builds floors with their unlock and level windows in a scene, sets level, cash and game state,
 * and reads back the texts, colours and activity of the widgets. LoadWindowed comes first in a
 * test, because it fills m_Floors, which OpenAt and the test bodies read. OpenAt sets the level
 * and the cash but leaves the window closed, so a test calls Show itself. Waits let the windows'
 * timed loops run, while checks without a wait cover what happens at once on a press, a show or an
 * event.
 */
#include "FloorSceneTest.h"
#include "support/CaseName.h"
#include "support/PublishingGameManager.h"
#include "support/RecordingAudioDevice.h"
#include "support/TapDriver.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/extensions/DBExtensions.h"
#include "game/floors/FloorWindows.h"
#include "game/floors/UICentralAirportIncrementalMilestone.h"
#include "game/floors/UICentralAirportIncrementalWindowNotify.h"
#include "game/kit/ChapterLayout.h"
#include "game/kit/Style.h"
#include "game/stages/StageUpgradeManager.h"

#include <DB_MileStoneRewards.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace FloorTests
{
namespace
{

using QF::Core::Managers::GameManager;
using QF::Game::Components::Stations::Production::UI::UICentralAirportIncrementalMilestone;
namespace Style = QF::Game::Kit::Style;

// Floors built from their rows with the windows the chapter scene gives them, a game manager in state Game
// and the stage upgrades.
class FloorWindowTest : public FloorSceneTest
{
protected:
    // The managers are created before the floors, and Initialize runs only after the scene stands,
    // the state is Game and the challenges are open, so the floors start under the conditions of a
    // running game.
    void LoadWindowed(const std::vector<DB_CentralAirport::Ptr>& _floors)
    {
        // Without this, a second load in one test would leave the earlier scene's floors at the
        // front, where OpenAt looks.
        m_Floors.clear();
        Build("FloorWindowScene",
              [this, _floors]
              {
                  AddManagers();
                  Engine::GameObject::Create("Game")->AddComponent<PublishingGameManager>();
                  Engine::GameObject::Create("Upgrades")
                      ->AddComponent<QF::Game::Components::Stages::Upgrade::StageUpgradeManager>();
                  for (const auto& row : _floors)
                      m_Floors.push_back(BuildWindowedFloor(row));
              });
        GameManager::Instance()->GameState = GameManager::eGameState::Game;
        OpenChallenges();
        for (const BuiltFloor& floor : m_Floors)
            floor.Floor->Initialize();
    }

    // The row is bound before levels and slots are added. BuildFloorWindows then puts both windows
    // on the floor, so the two window pointers can be read back from it only after that call.
    static BuiltFloor BuildWindowedFloor(const DB_CentralAirport::Ptr& _row)
    {
        BuiltFloor built;
        Engine::GameObject& root = *Engine::GameObject::Create(_row->name());
        built.Floor = root.AddComponent<CentralAirport>();
        built.Floor->BindTo(*_row);
        built.Levels = root.AddComponent<ProductionStationIncremental>();
        for (const auto& slotRow : _row->FillAirport())
            built.Slots.push_back(&BuildSlot(root, slotRow));
        QF::Game::Kit::LayoutFloor layout;
        layout.UnlockWindow.Position = {1.6f, 0.35f, -0.2f};
        layout.LevelWindow.Position = {2.3f, 2.2f, -0.2f};
        layout.UnlockWindow.Facing = layout.LevelWindow.Facing = {0, 0, -1};
        QF::Game::Components::Stations::Production::UI::BuildFloorWindows(root, *built.Floor, layout);
        built.UnlockWindow = built.Floor->UnlockWindow.Get();
        built.LevelWindow = built.Floor->IncrementalWindow.Get();
        return built;
    }

    // A floor of `_levels` rows costing 10 each, with a milestone at each of `_milestones` and prices 10 +
    // level.
    static DB_CentralAirport::Ptr MilestoneFloor(int _levels, const std::vector<int>& _milestones)
    {
        // One cost for all levels, but rising prices: going from level 3 to level 4 moves the
        // row's price from 13 to 14, which makes a rewritten label visible.
        const auto row = NewFloor(StageOf(1), "Test", std::vector<int>(static_cast<std::size_t>(_levels), 10),
                                  {"Room1", "Room2"});
        for (int i = 0; i < _levels; ++i)
            LevelRow(row, i)->SetPricePerMil(10 + i);
        for (int index : _milestones)
            LevelRow(row, index)->SetIsMileStone(true);
        return row;
    }

    // The first floor, open at `_level`, with plenty of cash.
    UICentralAirportIncrementalWindow& OpenAt(int _level)
    {
        // Needs at least one loaded floor, since front() on an empty vector is undefined.
        BuiltFloor& floor = m_Floors.front();
        floor.Floor->SetIsLocked(false);
        floor.Floor->SetCurrentIncrementalLevel(_level);
        // Tests that want an unaffordable level lower the balance after this call.
        Cash().SetBalance(Db::BigInteger(1000000));
        return *floor.LevelWindow;
    }

    static std::string TextOf(const Engine::Handle<Engine::UI::Text>& _text) { return _text->text(); }
    // Returns milestone numbers in the order of the window's list, judged by the activity of the
    // star's container.
    static std::vector<int> VisibleStars(const UICentralAirportIncrementalWindow& _window)
    {
        std::vector<int> visible;
        for (const auto& star : _window.milestones)
            if (star->container->activeSelf())
                visible.push_back(star->MilestoneIndex());
        return visible;
    }
};

// Levels are indexes from zero while the label counts from one, so index 49 reads Level 50. With
// no next level there is no cost to show, and the bar and the rewards are switched off.
TEST_F(FloorWindowTest, AtTheLastLevelTheWindowReadsMaxWithItsButtonBarAndRewardsOff)
{
    LoadWindowed({FloorOf(0)});
    UICentralAirportIncrementalWindow& window = OpenAt(49); // the lobby's last row
    window.Show(false);

    EXPECT_EQ(TextOf(window.upgradeCostText), "Max");
    EXPECT_FALSE(window.upgradeBtn->interactable());
    EXPECT_FALSE(window.progressBar->gameObject().activeSelf());
    EXPECT_FALSE(window.mileStoneRewardObject->activeSelf());
    EXPECT_EQ(TextOf(window.incrementalLevelText), "Level 50");
}

TEST_F(FloorWindowTest, OutsideGameTheButtonKeepsItsStateAndItsCost)
{
    LoadWindowed({FloorOf(0)});
    UICentralAirportIncrementalWindow& window = OpenAt(3);
    window.Show(false);
    ASSERT_EQ(TextOf(window.upgradeCostText), "15"); // level 4's cost
    ASSERT_TRUE(window.upgradeBtn->interactable());

    for (const auto state : {GameManager::eGameState::Paused, GameManager::eGameState::Initializing})
    {
        GameManager::Instance()->GameState = state;
        // With no cash, a refresh that looked at the balance would turn the button off.
        Cash().SetBalance(0);
        window.UpdateUI();
        // UpdateUI covers the direct refresh, and the wait gives the window's own loop a chance to
        // run in the same state.
        TapDriver::WaitSeconds(1.1);
        EXPECT_EQ(TextOf(window.upgradeCostText), "15");
        EXPECT_TRUE(window.upgradeBtn->interactable());
    }
    // The balance is still 0, so the change of state alone makes the difference.
    GameManager::Instance()->GameState = GameManager::eGameState::Game;
    window.UpdateUI();
    EXPECT_FALSE(window.upgradeBtn->interactable()) << "in Game the cash decides";
}

TEST_F(FloorWindowTest, BuyingTheFloorHidesItsUnlockWindowEndsItsLoopAndItsLevelWindowReadsLevel1)
{
    LoadWindowed({FloorOf(1)});
    BuiltFloor& rooms = m_Floors.front();
    // Exactly the cost, which also settles the boundary: a balance equal to the price is enough.
    Cash().SetBalance(LevelRow(FloorOf(1), 0)->Cost());
    rooms.UnlockWindow->Show(false);
    TapDriver::Wait(1);
    ASSERT_EQ(rooms.UnlockWindow->RoutineCount(), 1u) << "the 500 ms loop runs while the floor is locked";
    ASSERT_TRUE(rooms.UnlockWindow->unlockBtn->interactable());

    // Drops the sounds recorded so far, so the list below holds what the press caused.
    Engine::Audio::ClearHistory();
    rooms.UnlockWindow->unlockBtn->Press();
    TapDriver::Wait(1);

    EXPECT_EQ(TestSupport::SoundsPlayed(), (std::vector<std::string>{"Click", "Purchase"}))
        << "the press, then the floor bought";
    EXPECT_FALSE(rooms.Floor->IsLocked());
    EXPECT_FALSE(rooms.UnlockWindow->IsVisible());
    // Outlasts one 500 ms period, so the loop has had a turn in which to find the floor open and
    // end.
    TapDriver::WaitSeconds(0.6);
    EXPECT_EQ(rooms.UnlockWindow->RoutineCount(), 0u) << "the loop ended with the lock";
    rooms.LevelWindow->Show(false);
    EXPECT_EQ(TextOf(rooms.LevelWindow->incrementalLevelText), "Level 1");
}

TEST_F(FloorWindowTest, TheLevelLockWinsOverCashAndTheCostTextKeepsItsFirstValue)
{
    LoadWindowed({FloorOf(2)});
    BuiltFloor& dining = m_Floors.front();
    // The floor index acts as the level the unlock asks for: 99 is out of reach here and appears
    // in starLevelText, while the 0 used further down is met.
    dining.Floor->m_FloorIndex = 99;
    dining.UnlockWindow->Initialize();
    const std::string cost = TextOf(dining.UnlockWindow->costText);
    EXPECT_EQ(cost,
              QF::Core::Utilities::BigIntegerExtensions::GetPrettyValue(LevelRow(FloorOf(2), 0)->Cost()));
    EXPECT_EQ(TextOf(dining.UnlockWindow->starLevelText), "99");
    // 2 to the power of 80, beyond any 64-bit integer, so a lack of cash cannot be what keeps the
    // currency panel hidden.
    Cash().SetBalance(Db::BigInteger(1) << 80);
    // Changed after Initialize, so a text read again from the row would differ from the saved one.
    LevelRow(FloorOf(2), 0)->SetCost(7);

    dining.UnlockWindow->Show(false);
    TapDriver::WaitSeconds(0.6);

    EXPECT_TRUE(dining.UnlockWindow->lockedWithLevelUI->activeSelf());
    EXPECT_FALSE(dining.UnlockWindow->unlockWithCurrencyUI->activeSelf());
    EXPECT_EQ(TextOf(dining.UnlockWindow->costText), cost) << "read once, at Initialize";

    dining.Floor->m_FloorIndex = 0;
    dining.UnlockWindow->Initialize();
    // Called directly so that the panels swap without waiting for the loop.
    dining.UnlockWindow->UpdateBtn();
    EXPECT_FALSE(dining.UnlockWindow->lockedWithLevelUI->activeSelf());
    EXPECT_TRUE(dining.UnlockWindow->unlockWithCurrencyUI->activeSelf());
}

// OpensSlot says what the floor's row at index 10 should hold. The test asserts it against the
// data first, so a change in the shipped rows fails there and not as a puzzling window state.
struct MilestoneCase
{
    const char* Name;
    int Stage;
    bool OpensSlot;
};

using TestSupport::PrintTo;

class FloorMilestoneTest : public FloorWindowTest, public ::testing::WithParamInterface<MilestoneCase>
{
};

// Level 10 (index 10) is the first milestone of the shipped floors; the rooms' opens a slot, the lobby's not.
TEST_P(FloorMilestoneTest, BuyingAMilestoneShowsItsNoticesForThreeSecondsAndCompletesItsStar)
{
    LoadWindowed({FloorOf(GetParam().Stage)});
    // One level below the milestone, so a single press reaches index 10.
    UICentralAirportIncrementalWindow& window = OpenAt(9);
    ASSERT_EQ(LevelRow(FloorOf(GetParam().Stage), 10)->UnlockAirport() != nullptr, GetParam().OpensSlot);
    window.Show(false);
    UICentralAirportIncrementalMilestone& star = *window.milestones.front();
    ASSERT_EQ(star.IncrementalIndex(), 10);
    EXPECT_EQ(star.imgStar->color(), Style::kDisabled);

    window.upgradeBtn->Press();

    EXPECT_EQ(m_Floors.front().Floor->CurrentIncrementalLevel(), 10);
    EXPECT_TRUE(window.profitWindow->IsVisible());
    EXPECT_EQ(window.newSlotWindow->IsVisible(), GetParam().OpensSlot);
    EXPECT_EQ(star.imgStar->color(), Style::kStar) << "the first group's colour";
    EXPECT_EQ(TextOf(window.incrementalLevelText), "Level 11");
    // The two waits bracket the three seconds: at 2.9 s the profit notice must still stand, at 3.1
    // s both notices must be gone.
    TapDriver::WaitSeconds(2.9);
    EXPECT_TRUE(window.profitWindow->IsVisible());
    TapDriver::WaitSeconds(0.2);
    EXPECT_FALSE(window.profitWindow->IsVisible());
    EXPECT_FALSE(window.newSlotWindow->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Chapter1, FloorMilestoneTest,
                         ::testing::Values(MilestoneCase{"Lobby", 0, false}, MilestoneCase{"Rooms", 1, true}),
                         TestSupport::CaseName());

struct GroupCase
{
    const char* Name;
    int Level;
    std::vector<int> Visible; // milestone numbers
};

class FloorStarGroupTest : public FloorWindowTest, public ::testing::WithParamInterface<GroupCase>
{
};

// Twelve milestones, at every fifth level (indexes 4, 9 … 59): stars 0-4, 5-9 and 10-11.
TEST_P(FloorStarGroupTest, OnlyTheGroupOfFiveHoldingTheNextMilestoneShows)
{
    std::vector<int> milestones;
    // Gives (59 - 4) / 5 + 1 = 12 indexes, the last of them being the floor's last level.
    for (int index = 4; index < 60; index += 5)
        milestones.push_back(index);
    LoadWindowed({MilestoneFloor(60, milestones)});
    UICentralAirportIncrementalWindow& window = OpenAt(GetParam().Level);
    window.Show(false);

    ASSERT_EQ(window.milestones.size(), 12u);
    EXPECT_EQ(VisibleStars(window), GetParam().Visible);
    const std::vector<Engine::UI::Color> colours = {Style::kStar, Style::kGem, Style::kTicket};
    for (const auto& star : window.milestones)
    {
        // Integer division puts star 7 in group 1, whose number is 2 and whose colour once reached
        // is kGem: group numbers count from one, the colour list from zero.
        const int group = star->MilestoneIndex() / 5;
        EXPECT_EQ(star->MileStoneGroupNumber(), group + 1);
        // A star counts as reached on its own level. At level 24 star 4 has its colour although
        // its group is no longer shown, because hidden stars are checked too.
        const bool reached = GetParam().Level >= star->IncrementalIndex();
        EXPECT_EQ(star->imgStar->color(),
                  reached ? colours[static_cast<std::size_t>(group)] : Style::kDisabled)
            << star->MilestoneIndex();
    }
}

// Levels 23 and 24 lie on either side of a switch. At 23 the next milestone is index 24, star 4,
// still in the first group; at 24 it is index 29, star 5, in the second. At 50 the next is index
// 54, star 10. At 59 none is left, and the last group stays visible.
INSTANTIATE_TEST_SUITE_P(TwelveMilestones, FloorStarGroupTest,
                         ::testing::Values(GroupCase{"FirstGroup", 10, {0, 1, 2, 3, 4}},
                                           GroupCase{"EndOfTheFirstGroup", 23, {0, 1, 2, 3, 4}},
                                           GroupCase{"SecondGroup", 24, {5, 6, 7, 8, 9}},
                                           GroupCase{"ThirdGroup", 50, {10, 11}},
                                           GroupCase{"LastMilestoneReached", 59, {10, 11}}),
                         TestSupport::CaseName());

TEST_F(FloorWindowTest, TheNextMilestonesRewardsShowTheirIconsAndAmounts)
{
    LoadWindowed({FloorOf(0)});
    UICentralAirportIncrementalWindow& window = OpenAt(25);
    window.Show(false);
    // Seen from level 25, the lobby's next milestone is the row at index 30.
    const auto rewards = LevelRow(FloorOf(0), 30)->FillMileStoneRewards();
    ASSERT_FALSE(rewards.empty());
    for (std::size_t i = 0; i < window.mileStoneRewards.size(); ++i)
    {
        const auto& item = *window.mileStoneRewards[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(item.gameObject().activeSelf(), i < rewards.size());
        // Items beyond the rewards need only be inactive; skipping them keeps rewards[i] in range.
        // With two rewards, items 0 and 1 are compared in full.
        if (i >= rewards.size())
            continue;
        std::string amount = "x";
        amount += QF::Core::Utilities::BigIntegerExtensions::GetPrettyValue(rewards[i]->Amount());
        EXPECT_EQ(TextOf(item.txtAmount), amount);
        EXPECT_EQ(item.imgIcon->sprite(),
                  QF::Game::Extensions::DBExtensions::GetRewardIcon(rewards[i]->Reward().get()));
        EXPECT_FALSE(item.imgIcon->sprite().empty());
    }
}

// A marker text set from outside reveals whether the window writes a label again: it survives
// refresh, hide and show as long as the value behind the label is unchanged.
TEST_F(FloorWindowTest, LabelsAreWrittenOnlyWhenTheirTextChanges)
{
    LoadWindowed({MilestoneFloor(20, {19})});
    UICentralAirportIncrementalWindow& window = OpenAt(3);
    window.Show(false);
    // Evaluated anew at each call, so after the purchase it gives the price of the new level.
    const auto priceText = [this]
    {
        return QF::Core::Utilities::BigIntegerExtensions::GetPrettyValue(
            m_Floors.front().Floor->PricePerMil().ToBigInteger());
    };
    ASSERT_EQ(TextOf(window.productPriceText), priceText());
    window.productPriceText->SetText("written elsewhere");
    window.cooldownDuration->SetText("written elsewhere");

    window.UpdateUI();
    window.Hide(false);
    window.Show(false);
    EXPECT_EQ(TextOf(window.productPriceText), "written elsewhere") << "same price: not written again";
    EXPECT_EQ(TextOf(window.cooldownDuration), "written elsewhere") << "same duration: not written again";

    // Moves to level 4, which has another price but the same duration, so one label is rewritten
    // and the other keeps the marker.
    window.upgradeBtn->Press();
    ASSERT_NE(priceText(), "written elsewhere");
    EXPECT_EQ(TextOf(window.productPriceText), priceText()) << "a new price is written";
    EXPECT_EQ(TextOf(window.cooldownDuration), "written elsewhere");
}

TEST_F(FloorWindowTest, TheBadgeShowsOnlyWhileTheWindowIsClosedAndTheLevelAffordable)
{
    LoadWindowed({FloorOf(0)});
    UICentralAirportIncrementalWindow& window = OpenAt(3);
    TapDriver::WaitSeconds(1.1);
    EXPECT_TRUE(window.alert->IsVisible()) << "closed and affordable";

    window.Show(false);
    EXPECT_FALSE(window.alert->IsVisible());
    // Longer than the other waits, so the loop gets more than one chance to bring the badge back.
    TapDriver::WaitSeconds(2.1);
    EXPECT_FALSE(window.alert->IsVisible()) << "never while open";

    window.Hide(false);
    Cash().SetBalance(0);
    TapDriver::WaitSeconds(1.1);
    EXPECT_FALSE(window.alert->IsVisible()) << "not affordable";
    Cash().SetBalance(1000);
    TapDriver::WaitSeconds(1.1);
    EXPECT_TRUE(window.alert->IsVisible());
}

// The checks follow the events without a wait, because the window's loop could refresh it by
// itself and blur what the event did.
TEST_F(FloorWindowTest, WhileShownTheWindowFollowsStageUpgradesAndStopsListeningOnceHidden)
{
    LoadWindowed({FloorOf(0)});
    UICentralAirportIncrementalWindow& window = OpenAt(3);
    auto& upgrades = *QF::Game::Components::Stages::Upgrade::StageUpgradeManager::Instance();
    window.Show(false);
    Cash().SetBalance(0);
    upgrades.ActionUpgradeUsed.Invoke(nullptr);
    EXPECT_FALSE(window.upgradeBtn->interactable()) << "refreshed by the card";

    window.Hide(false);
    Cash().SetBalance(1000000);
    upgrades.ActionUpgradeUsed.Invoke(nullptr);
    // Puts the floor on level 4, which a refresh would show as Level 5. The old text and the
    // disabled button prove that neither the event nor the level change reached the hidden window.
    m_Floors.front().Levels->Increment();
    EXPECT_FALSE(window.upgradeBtn->interactable()) << "a hidden window waits for its loop";
    EXPECT_EQ(TextOf(window.incrementalLevelText), "Level 4");
}

// The window shows five stars per colour and one item per reward; the stars need a milestone at the end.
TEST_F(FloorWindowTest, EveryShippedFloorEndsOnAMilestoneAndFitsItsWindow)
{
    // Loaded for its capacity alone: the number of reward items and star colours in this one
    // window is the limit to which the rows of all floors are held.
    LoadWindowed({FloorOf(0)});
    const UICentralAirportIncrementalWindow& window = *m_Floors.front().LevelWindow;
    // Three colours, for example, would leave room for 15 stars.
    const std::size_t maxStars =
        window.activeMileStoneColors.size() * UICentralAirportIncrementalMilestone::kStarsPerGroup;
    for (const auto& floor : DB_CentralAirport::FindEntities())
    {
        SCOPED_TRACE(floor->name());
        const auto levels = floor->FillIncremental();
        // back() below is undefined on an empty vector, so a floor without levels has to stop the
        // test here.
        ASSERT_FALSE(levels.empty());
        EXPECT_TRUE(levels.back()->IsMileStone());
        std::size_t milestones = 0;
        for (const auto& level : levels)
        {
            milestones += level->IsMileStone() ? 1 : 0;
            EXPECT_LE(level->FillMileStoneRewards().size(), window.mileStoneRewards.size()) << level->name();
        }
        EXPECT_LE(milestones, maxStars);
    }
}

} // namespace
} // namespace FloorTests
