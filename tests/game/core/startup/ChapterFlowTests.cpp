/*
 * Launches the game and changes chapters and stages through the level manager and the debug
 * console, then checks the player progress, the cash, the loaded scenes and the confetti. The
 * fixture puts a counter on the confetti container, so a test can tell how often it was shown as
 * well as whether it is visible now. Chapter changes run over many frames, so the tests trigger
 * one and wait with RunUntil before they check the outcome. The last test launches nothing and
 * loads the chapter scenes directly.
 */
#include "StartUpTest.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/DebugCommands.h"
#include "core/managers/WalletManager.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/managers/WorkManager.h"
#include "game/stages/StageController.h"
#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenStageLoading.h"

#include <engine/Component.h>
#include <engine/GameObject.h>
#include <engine/Object.h>
#include <platform/console/DebugConsole.h>

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <DB_StatsBase.h>
#include <MB_Stage.h>

namespace
{

using QF::Core::Managers::WalletManager;
using QF::Game::Components::Chapter::ChapterController;
using GameScreen = QF::Game::UI::Screens::Game::UIScreenGame;
using StageLoading = QF::Game::UI::Screens::StageLoading::UIScreenStageLoading;

// Counts the activations of its object (the confetti container).
class ActivationCounter : public Engine::Component
{
public:
    // Counts from the moment the component is added, so an expected 1 means one showing since
    // then.
    int Count = 0;

protected:
    void OnEnabled() override { ++Count; }
};

class ChapterFlowTest : public StartUpTest
{
protected:
    // Start-up to Initialized with a counter on the confetti container.
    void StartGame()
    {
        Launch();
        // The counter has to sit on the container before start-up ends, because the confetti of a
        // first stage entry is shown and hidden again before Initialized is reached. The game
        // screen must exist first, as the next line goes through its instance.
        ASSERT_TRUE(RunUntil([] { return GameScreen::Instance() != nullptr; }));
        m_Confetti = GameScreen::Instance()->ConfettiContainer->AddComponent<ActivationCounter>();
        ASSERT_TRUE(RunUntilInitialized());
    }
    static Db::BigInteger Cash() { return WalletManager::Instance()->GetCurrencyBalance("Cash")->Amount(); }
    static bool IsLoaded(const std::string& _scene)
    {
        return Engine::SceneManager::GetSceneByName(_scene) != nullptr;
    }

    // StartGame sets it again after a relaunch, so the count then covers the new run alone.
    Engine::Handle<ActivationCounter> m_Confetti;
};

TEST_F(ChapterFlowTest, ANewGameStartsChapterOneWithTheStartCashAndNoConfetti)
{
    StartGame();

    EXPECT_TRUE(IsLoaded(DB_Chapter::GetEntity(0)->SceneName()));
    EXPECT_EQ(Cash(), DB_StatsBase::E_Default()->StageStartCash());
    ASSERT_NE(Level().CurrentStage(), nullptr);
    // Start-up has already used up the flag of the stage it entered. A stage reached by
    // UnlockNextStage still has it set.
    EXPECT_FALSE(Level().CurrentStage()->StageData->IsFirstStart());
    // A count of 0 also rules out confetti that was shown and hidden again during start-up, which
    // a look at activeSelf would miss.
    EXPECT_EQ(m_Confetti->Count, 0);
    // The chapter start listed the workers and showed the unlock windows of the locked stages only.
    EXPECT_FALSE(QF::Game::Managers::WorkManager::Instance()->Workers.empty());
    for (const auto& stage : Level().StageControllers())
    {
        // Must stop the test on an empty list, since front() below is undefined for one.
        ASSERT_FALSE(stage->centralAirports.empty()) << "each stage collected its floors";
        for (const auto& floor : stage->centralAirports)
            EXPECT_EQ(floor->UnlockWindow->station.Get(), floor.Get()) << "each floor started";
        // The window of a stage's first floor follows the lock: hidden for an open floor, shown
        // for a locked one.
        const auto& first = *stage->centralAirports.front();
        EXPECT_EQ(first.UnlockWindow->IsVisible(), first.IsLocked()) << stage->gameObject().name;
    }
}

TEST_F(ChapterFlowTest, UnlockingTheNextChapterSwapsTheScenesOnceAndReturnsToGame)
{
    StartGame();
    const std::string first = DB_Chapter::GetEntity(0)->SceneName();
    const std::string next = DB_Chapter::GetEntity(1)->SceneName();
    // The change has to replace this amount: at the end the cash is compared with the start cash
    // of a stage, not with 12345.
    WalletManager::Instance()->GetCurrencyBalance("Cash")->SetBalance(Db::BigInteger(12345));
    const auto progress = DB_PlayerProgress::E_Default();

    // The call itself only brings up the loading screen and marks the unlock as pending. The
    // chapter index stays at 0 until the screen is fully shown.
    Level().UnlockNextChapter();
    EXPECT_TRUE(StageLoading::Instance()->IsVisible());
    EXPECT_TRUE(Level().IsChapterUnlockPending());
    // A second unlock while the screen comes up (a reopened unlock popup) changes nothing.
    Level().UnlockNextChapter();
    // The change starts once the screen's show animation has completed.
    EXPECT_EQ(progress->CurrentChapterIndex(), 0);
    ASSERT_TRUE(RunUntil([] { return Game().GameState == eGameState::Initializing; }, 60));
    // Both indices have moved by the time the state reads Initializing: the chapter goes from 0 to
    // 1 and the stage starts at 0.
    EXPECT_EQ(progress->CurrentChapterIndex(), 1);
    EXPECT_EQ(progress->CurrentStageIndex(), 0);

    // Nor does one while the change runs.
    Level().UnlockNextChapter();
    EXPECT_EQ(progress->CurrentChapterIndex(), 1);

    // The old chapter scene goes before the next one comes.
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(next); }));
    EXPECT_FALSE(IsLoaded(first));
    // Third refused call, now with the next scene already loaded. The pending mark covers the
    // whole change, so the index stays at 1 instead of moving on.
    Level().UnlockNextChapter();
    EXPECT_EQ(progress->CurrentChapterIndex(), 1);

    ASSERT_TRUE(RunUntil([] { return Game().GameState == eGameState::Game; }));
    EXPECT_FALSE(StageLoading::Instance()->IsVisible());
    EXPECT_EQ(Cash(), DB_StatsBase::E_Default()->StageStartCash());
    EXPECT_EQ(m_Confetti->Count, 1); // a first entry that is not the very first stage
    EXPECT_TRUE(m_Confetti->gameObject().activeSelf());
    // The unlock stays pending for a while after the state is back to Game. It ends with the
    // confetti hidden again, which is why the container is active above this wait and inactive
    // below it.
    ASSERT_TRUE(RunUntil([] { return !Level().IsChapterUnlockPending(); }));
    EXPECT_FALSE(m_Confetti->gameObject().activeSelf());
    EXPECT_EQ(progress->CurrentChapterIndex(), 1);
    EXPECT_EQ(Level().CurrentChapter()->Id(), DB_Chapter::GetEntity(1)->Id());
}

TEST_F(ChapterFlowTest, UnlockingTheNextStageMovesTheIndexRaisesTheEventAndSavesWithoutASceneChange)
{
    StartGame();
    const auto progress = DB_PlayerProgress::E_Default();
    // A handle turns false once its object is destroyed, so it can show below that the chapter was
    // not loaded again.
    const Engine::Handle<ChapterController> chapter(Level().CurrentChapterController());
    // Declared before the subscriptions and therefore destroyed after them, because the connected
    // lambda keeps a reference to it.
    int raised = 0;
    Engine::Connections subscriptions;
    subscriptions += Level().OnNextStageUnlocked.Connect([&raised] { ++raised; });
    // Taken after start-up, so that the comparison with writes + 1 counts the save of the unlock
    // alone.
    const auto writes = Data().WriteCount();
    // Hidden by hand: only the unlock window control shows it again.
    auto& nextWindow = *Level().StageControllers().at(1)->centralAirports.front()->UnlockWindow;
    nextWindow.Hide(false);
    ASSERT_FALSE(nextWindow.IsVisible());

    Level().UnlockNextStage();
    RunFrame();

    EXPECT_EQ(progress->CurrentStageIndex(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Data().WriteCount(), writes + 1);
    ASSERT_TRUE(chapter);
    EXPECT_EQ(Level().CurrentChapterController(), chapter.Get());
    EXPECT_TRUE(nextWindow.IsVisible()) << "still locked: shown again";
    EXPECT_EQ(Game().GameState, eGameState::Game);
    // The new stage keeps its first-start flag until the next chapter load.
    EXPECT_TRUE(Level().CurrentStage()->StageData->IsFirstStart());
}

TEST_F(ChapterFlowTest, TheNextLaunchAfterAStageUnlockShowsTheConfettiOnceWithoutTheStartCash)
{
    StartGame();
    Level().UnlockNextStage();
    // Set after the unlock and different from the start cash, so that finding 777 after the
    // relaunch shows that the balance was loaded and not reset.
    WalletManager::Instance()->GetCurrencyBalance("Cash")->SetBalance(Db::BigInteger(777));
    RunFrame();

    QuitAndRestartProcess();
    StartGame();

    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentStageIndex(), 1);
    EXPECT_EQ(Cash(), Db::BigInteger(777));
    // The new stage still had its first-start flag when the process ended. This launch shows the
    // confetti for it, hides it before Initialized and clears the flag, so a further launch would
    // find nothing to celebrate.
    EXPECT_EQ(m_Confetti->Count, 1);
    EXPECT_FALSE(m_Confetti->gameObject().activeSelf());
    EXPECT_FALSE(Level().CurrentStage()->StageData->IsFirstStart());
}

TEST_F(ChapterFlowTest, TheLastChapterCannotBeUnlockedAndHasNoLevelSums)
{
    StartGame();
    const auto progress = DB_PlayerProgress::E_Default();
    EXPECT_FALSE(Level().IsNextChapterCanUnlock()); // a new game's stages are below their required levels
    EXPECT_LT(Level().CurrentStageLevelValue(), Level().MaxStageLevelValue());

    // Moves only the stored index, without a scene change. With 3 chapters it becomes 2, the last
    // valid index.
    progress->SetCurrentChapterIndex(DB_Chapter::CountEntities() - 1);
    EXPECT_FALSE(Level().IsNextChapterCanUnlock());
    // With both sums at 0, comparing them could not tell a finished chapter from the last one, so
    // the refusal above cannot rest on the levels alone.
    EXPECT_EQ(Level().CurrentStageLevelValue(), 0);
    EXPECT_EQ(Level().MaxStageLevelValue(), 0);
}

// The stage commands of the debug console load the chapter again without touching the game state.
TEST_F(ChapterFlowTest, TheDebugStageCommandsReloadTheChapter)
{
    StartGame();
    // In the start scene: the active scene is the chapter's, which the commands unload.
    auto* console =
        Engine::GameObject::Create("Console", &Level().gameObject())->AddComponent<Platform::DebugConsole>();
    QF::Core::Managers::RegisterDebugCommands(*console);
    const std::string first = DB_Chapter::GetEntity(0)->SceneName();
    const std::string next = DB_Chapter::GetEntity(1)->SceneName();

    Engine::Handle<ChapterController> before(Level().CurrentChapterController());
    // The command counts chapters from 1: "2 1" leads to chapter index 1, as the progress check at
    // the end shows. The wait below relies on the scene and its controller, not on the answer
    // text.
    EXPECT_EQ(console->Commands().Run("go-to-stage 2 1"), "2/1 Stage Loaded");
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(next) && Level().CurrentChapterController() != nullptr; }));
    EXPECT_FALSE(before);
    EXPECT_FALSE(IsLoaded(first));
    EXPECT_EQ(Game().GameState, eGameState::Game);
    EXPECT_EQ(Level().CurrentChapterController()->gameObject().scene()->name(), next);

    before = Level().CurrentChapterController();
    EXPECT_EQ(console->Commands().Run("reload-stage"), "Stage Reloaded");
    // The reloaded scene has the same name as the old one, so IsLoaded would be true at once. The
    // destroyed old controller is what marks the reload.
    ASSERT_TRUE(RunUntil([&] { return !before && Level().CurrentChapterController() != nullptr; }));
    EXPECT_EQ(Level().CurrentChapterController()->gameObject().scene()->name(), next);
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentChapterIndex(), 1);
    EXPECT_EQ(Game().GameState, eGameState::Game);
}

// Every chapter scene holds one stage controller per Stage row of its chapter, in stage order, bound to it.
TEST_F(StartUpTest, EveryChapterSceneHoldsOneBoundStageControllerPerStageRow)
{
    // Without rows the loop below would check nothing and still pass.
    ASSERT_GT(DB_Chapter::CountEntities(), 0);
    DB_Chapter::ForEachEntity(
        [](DB_Chapter& _chapter)
        {
            SCOPED_TRACE(_chapter.SceneName());
            ASSERT_NE(Engine::SceneManager::LoadScene(_chapter.SceneName()), nullptr);
            const ChapterController* controller = ChapterController::Instance();
            ASSERT_NE(controller, nullptr);
            const auto stages = _chapter.FillStage();
            // Equal sizes are needed before both lists are read with the same index.
            ASSERT_EQ(controller->m_ListStageController.size(), stages.size());
            for (std::size_t i = 0; i < stages.size(); ++i)
                EXPECT_EQ(controller->m_ListStageController[i]->StageData->BoundRowId(), stages[i]->Id());
            // The unload is asynchronous, so a frame runs before the next chapter loads and
            // ChapterController::Instance() is read again.
            Engine::SceneManager::UnloadSceneAsync(_chapter.SceneName());
            RunFrame();
        });
}

} // namespace
