/*
 * Loads the current chapter's scene, starts its stages and windows, and moves the player on to
 * later stages and chapters. DOLoadChapter is the common path for start-up and chapter changes: it
 * unloads the old scene, loads the new one, starts stages and then the chapter, and only then sets
 * the game state to Game. Position is kept in the DB_PlayerProgress row, while m_StageControllers
 * and m_CurrentChapterController hold handles into the loaded scene and are refilled with each
 * load. A chapter change runs behind the loading screen, and m_ChapterUnlockPending keeps a second
 * one from starting meanwhile.
 */
#include "core/managers/LevelManager.h"

#include "core/data/PlayerDataSo.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/ManagerStep.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/Logger.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/chapter/ChapterController.h"
#include "game/controllers/CameraController.h"
#include "game/dailyevents/UIPopupDailyActivityReward.h"
#include "game/dailyevents/UIPopupDailyLoginReward.h"
#include "game/managers/CustomerManager.h"
#include "game/managers/RateManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/UIPopupMissions.h"
#include "game/stages/StageController.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/popups/UIPlayerProfilePopup.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"
#include "game/ui/screens/UIScreenShop.h"
#include "game/ui/screens/UIScreenStageLoading.h"
#include "game/vault/UIPopupVault.h"

#include <engine/Log.h>
#include <engine/Scene.h>
#include <engine/Scheduler.h>
#include <engine/fx/Audio.h>
#include <platform/audio/SynthesizedSounds.h>

#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_DailyChallengeType.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <DB_StatsBase.h>
#include <MB_Stage.h>
#include <db/TypedRows.h>

#include <fmt/format.h>

#include <string>
#include <utility>

namespace QF::Core::Managers
{
namespace
{

using GameState = GameManager::eGameState;
using Game::UI::Screens::StageLoading::UIScreenStageLoading;

// The first pause comes between loading the scene and making it active, the second between setting
// up the windows and the switch to the Game state. Both add to the length of each chapter load.
constexpr double kChapterSettleSeconds = 1.0;
constexpr double kChapterReadySeconds = 2.0;
constexpr double kConfettiSeconds = 3.0;

// A window without an instance is skipped, so a missing popup does not stop the load.
template <class TWindow> void InitializeWindow()
{
    if (TWindow* window = TWindow::Instance())
        window->Initialize();
}

void SetGameState(GameState _state)
{
    if (GameManager* game = GameManager::Instance())
        game->GameState = _state;
}

// Null when the progress row points to no chapter, which DOLoadChapter treats as an error.
std::shared_ptr<DB_Chapter> ProgressChapter()
{
    return Db::RowAs<DB_Chapter>(DB_PlayerProgress::E_Default()->CurrentChapter().ToRow());
}

void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type)
{
    if (auto* challenges = Game::Components::Challenges::DailyChallengeManager::Instance())
        challenges->CompleteChallengeStep(_type, 1);
}

// Null if any link is missing: the controller, its StageData or the row bound to it. StartStage
// then treats the stage as not being a first start.
std::shared_ptr<DB_Stage> StageOf(const Engine::Handle<LevelManager::StageController>& _controller)
{
    const LevelManager::StageController* controller = _controller.Get();
    const MB_Stage* data = controller != nullptr ? controller->StageData.Get() : nullptr;
    return data != nullptr ? data->BoundRow() : nullptr;
}

// The current chapter's stages when the progress row also has a next chapter; none otherwise.
std::optional<DB_Stage::List> StagesBeforeNextChapter()
{
    // An absent result differs from an empty list: IsNextChapterCanUnlock answers false for the
    // former and true for the latter.
    const auto progress = DB_PlayerProgress::E_Default();
    if (Db::RowAs<DB_Chapter>(progress->NextChapter().ToRow()) == nullptr)
        return std::nullopt;
    const auto chapter = Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow());
    if (chapter == nullptr)
        return std::nullopt;
    return chapter->FillStage();
}

// The sum of a level column over the current chapter's stages; 0 without a next or a current chapter.
std::int32_t SumOverStages(std::int32_t (DB_Stage::*_level)() const)
{
    // `_level` is a pointer to a getter of DB_Stage, so one loop serves both the current and the
    // required levels. Stages with values 3, 5 and 2 give 10.
    std::int32_t sum = 0;
    if (const auto stages = StagesBeforeNextChapter())
        for (const auto& stage : *stages)
            sum += ((*stage).*_level)();
    return sum;
}

} // namespace

Engine::Task<void> LevelManager::DOInitialization()
{
    // Looks again each frame until chapter rows exist. The wait has no time limit, so start-up
    // stays at this step while the table is empty.
    while (DB_Chapter::CountEntities() == 0)
        co_await Engine::Scheduler::NextFrame();
    co_await DOLoadChapter();
    // These four are initialized here and not in DOLoadChapter, so a chapter change does not
    // repeat them. They are reached even when the chapter load gave up early.
    InitializeWindow<Game::Components::Vault::UI::UIPopupVault>();
    InitializeWindow<Game::UI::Screens::Shop::UIScreenShop>();
    InitializeWindow<Game::UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory>();
    InitializeWindow<Game::UI::Popups::PlayerProfile::UIPlayerProfilePopup>();
    Utilities::Logger::Log(LOG_KEY, "Initialized");
}

Engine::Task<void> LevelManager::DOLoadChapter()
{
    // The old scene is gone before the next is requested, so two chapters are not loaded side by
    // side. On the first load there is no controller and this is skipped.
    if (m_CurrentChapterController)
        co_await DOUnloadChapter();

    // Read from progress again although ChangeChapter has already set it, because start-up reaches
    // this method without passing through ChangeChapter.
    m_CurrentChapter = ProgressChapter();
    // Returning here leaves the game state untouched, since SetGameState comes much further down.
    if (m_CurrentChapter == nullptr)
    {
        Engine::Debug::LogError("Current chapter is null");
        co_return;
    }

    const std::string sceneName = m_CurrentChapter->SceneName();
    const auto load = Engine::SceneManager::LoadSceneAsync(sceneName);
    if (load == nullptr)
    {
        const GameManager* game = GameManager::Instance();
        Utilities::Logger::LogError(
            LOG_KEY,
            fmt::format("Chapter scene \"{0}\" could not be loaded; the game state stays {1}.", sceneName,
                        GameManager::GameStateName(game != nullptr ? game->GameState : GameState::None)));
        co_return;
    }
    co_await WaitForSceneOperation(load, true);
    co_await Engine::Scheduler::WaitForSeconds(kChapterSettleSeconds);
    // Done before StartStage and StartChapter, which look for the new scene's controllers.
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByName(sceneName));

    // Stage controllers are initialized before the chapter's own Initialize. StartStage takes its
    // list from ChapterController::Instance(), because m_CurrentChapterController is set only by
    // StartChapter.
    StartStage();
    StartChapter();

    auto* gameScreen = Game::UI::Screens::Game::UIScreenGame::Instance();
    if (gameScreen != nullptr)
        gameScreen->Show({}, {}, true);
    InitializeWindow<Game::Components::Stages::Upgrade::UI::UIPopupStageUpgrade>();
    InitializeWindow<Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning>();
    InitializeWindow<Game::Components::Challenges::UI::UIPopupDailyChallenges>();

    // Awaited, so the missions popup below is initialized only after the manager's step has ended.
    co_await RunManagerStep<Game::Components::Missions::MissionManager>(LOG_KEY, "MissionManager");

    InitializeWindow<Game::Components::Missions::UI::UIPopupMissions>();
    InitializeWindow<Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter>();
    InitializeWindow<Game::Components::DailyEvents::DailyLoginReward::UI::UIPopupDailyLoginReward>();
    InitializeWindow<Game::Components::DailyEvents::DailyActivityReward::UI::UIPopupDailyActivityReward>();

    co_await Engine::Scheduler::WaitForSeconds(kChapterReadySeconds);
    // The point at which the rest of the game sees the chapter as playable; stages, popups and
    // missions have been set up by now.
    SetGameState(GameState::Game);
    // exchange returns the old value: false on the first load, so music starts, and true on later
    // ones, so a chapter change does not restart it.
    if (!std::exchange(m_MusicStarted, true))
        Engine::Audio::PlayMusic(Platform::SoundKeys::kMusic);

    // Visible after a chapter change, which opened it in UnlockNextChapter. If it is not showing
    // there is nothing to hide.
    if (auto* stageLoading = UIScreenStageLoading::Instance();
        stageLoading != nullptr && stageLoading->IsVisible())
        stageLoading->Hide({}, {}, false);

    const auto progress = DB_PlayerProgress::E_Default();
    const int stageIndex = progress->CurrentStageIndex();
    const ChapterController* chapter = m_CurrentChapterController.Get();
    // With 3 stage controllers, indexes 0 to 2 pass; -1, 3 or a missing chapter lead to the error
    // below. The load still goes on to the camera and the tutorial.
    if (chapter != nullptr && stageIndex >= 0 &&
        stageIndex < static_cast<int>(chapter->m_ListStageController.size()))
    {
        const StageController* stage =
            chapter->m_ListStageController[static_cast<std::size_t>(stageIndex)].Get();
        MB_Stage* stageData = stage != nullptr ? stage->StageData.Get() : nullptr;
        if (stageData != nullptr && stageData->IsFirstStart())
        {
            // Cleared before the confetti wait, so a load stopped during those seconds does not
            // leave the flag set.
            stageData->SetIsFirstStart(false);
            // Leaves out only the very first stage of the first chapter. Stage 0 of chapter 1 and
            // stage 1 of chapter 0 both get confetti.
            if (!(stageIndex == 0 && progress->CurrentChapterIndex() == 0) && gameScreen != nullptr &&
                gameScreen->ConfettiContainer)
            {
                gameScreen->ConfettiContainer->SetActive(true);
                co_await Engine::Scheduler::WaitForSeconds(kConfettiSeconds);
                // Looked up again because the screen may have gone during the wait; the earlier
                // pointer must not be used after it.
                if (gameScreen = Game::UI::Screens::Game::UIScreenGame::Instance();
                    gameScreen != nullptr && gameScreen->ConfettiContainer)
                    gameScreen->ConfettiContainer->SetActive(false);
            }
        }
    }
    else
        Utilities::Logger::LogError(LOG_KEY,
                                    fmt::format("No stage controller at stage index {0}.", stageIndex));

    // Started but not awaited, so the tutorial step below begins without waiting for the camera
    // routine to end.
    if (auto* camera = Game::Controllers::CameraController::Instance())
        camera->StartRoutine(camera->StartCameraFunction());

    co_await RunManagerStep<Game::Components::Tutorial::TutorialManager>(LOG_KEY, "TutorialManager");
}

Engine::Task<void> LevelManager::DOUnloadChapter()
{
    // The scene is found through the controller's game object, so a controller that is already
    // gone means no unload request. The handle is reset in either case.
    const ChapterController* controller = m_CurrentChapterController.Get();
    const Engine::Scene* scene = controller != nullptr ? controller->gameObject().scene() : nullptr;
    const auto unload = scene != nullptr ? Engine::SceneManager::UnloadSceneAsync(scene->name()) : nullptr;
    if (unload != nullptr)
        co_await WaitForSceneOperation(unload, false);
    m_CurrentChapterController.Reset();
}

void LevelManager::StartStage()
{
    // Without a chapter controller the list becomes empty, which also drops the handles of the
    // previous chapter.
    const ChapterController* chapter = ChapterController::Instance();
    m_StageControllers =
        chapter != nullptr ? chapter->m_ListStageController : std::vector<Engine::Handle<StageController>>{};
    if (m_StageControllers.empty())
    {
        Engine::Debug::LogError("No stage controller found in the scene.");
        return;
    }
    for (const auto& stage : m_StageControllers)
        if (StageController* controller = stage.Get())
            controller->Initialize();
    // Customers and rating come after the loop, when the stage controllers have been initialized.
    // Neither is reached if the chapter has no stages.
    if (auto* customers = Game::Managers::CustomerManager::Instance())
        customers->Initialize();
    if (auto* rating = Game::Managers::RateManager::Instance())
        rating->Initialize();

    // Relies on the early return above, as front() needs a non-empty list. Only the chapter's
    // first stage is examined, so the start balance belongs to entering a new chapter and not to
    // each stage.
    const auto firstStage = StageOf(m_StageControllers.front());
    if (firstStage != nullptr && firstStage->IsFirstStart())
    {
        SetStageStartBalance();
        if (auto* analytics = AnalyticManager::Instance())
            analytics->StageStarted();
    }
}

void LevelManager::StartChapter()
{
    // Null if the scene has no active controller; the stage lookup in DOLoadChapter then logs its
    // error.
    m_CurrentChapterController = Engine::SceneManager::FindFirstActive<ChapterController>();
    if (ChapterController* chapter = m_CurrentChapterController.Get())
        chapter->Initialize();
}

void LevelManager::SetStageStartBalance()
{
    if (const WalletManager* wallet = WalletManager::Instance())
        wallet->SetStartBalance(DB_Currency::E_Cash(), DB_StatsBase::E_Default()->StageStartCash());
}

LevelManager::ChapterController* LevelManager::CurrentChapterController() const
{
    return m_CurrentChapterController.Get();
}

// Combines the saved stage index with the list filled by StartStage. Null before a chapter is
// loaded, for an index outside the list (index 4 with 4 stages) or when the controller is gone.
LevelManager::StageController* LevelManager::CurrentStage() const
{
    const int index = DB_PlayerProgress::E_Default()->CurrentStageIndex();
    if (index < 0 || index >= static_cast<int>(m_StageControllers.size()))
        return nullptr;
    return m_StageControllers[static_cast<std::size_t>(index)].Get();
}

void LevelManager::UnlockNextStage()
{
    UnlockStage(DB_PlayerProgress::E_Default()->CurrentStageIndex() + 1);
}

void LevelManager::UnlockStage(std::int32_t _stageIndex)
{
    const auto progress = DB_PlayerProgress::E_Default();
    // Progress only moves forward. At index 2, a call with 1 or 2 does nothing, so repeating an
    // unlock sends no second event; a call with 5 goes straight to 5.
    if (_stageIndex <= progress->CurrentStageIndex())
        return;
    // Sent while the progress row still points to the stage being finished; after the next step it
    // would name the new one.
    if (auto* analytics = AnalyticManager::Instance())
        analytics->StageFinished();
    progress->SetCurrentStageIndex(_stageIndex);
    if (auto* chapter = ChapterController::Instance())
        chapter->UnlockWindowControl();
    CompleteChallengeStep(DB_DailyChallengeType::E_UnlockNewStage());
    // Initialized again now that the current stage has changed. DOLoadChapter does this only for a
    // whole chapter.
    InitializeWindow<Game::Components::Stages::Upgrade::UI::UIPopupStageUpgrade>();
    // Listeners run before the save below, so changes they make to the player data can be part of
    // it.
    OnNextStageUnlocked.Invoke();
    if (auto* playerData = Data::PlayerDataSo::Instance())
        playerData->SaveToFile("");
}

void LevelManager::UnlockNextChapter()
{
    // Pending from the request until the new chapter has loaded, so repeated calls cannot raise
    // the chapter index twice.
    if (m_ChapterUnlockPending)
        return;
    auto* stageLoading = UIScreenStageLoading::Instance();
    if (stageLoading == nullptr)
        return;
    // Set before Show, because the callback may run inside that call and its own clearing of the
    // flag must come last.
    m_ChapterUnlockPending = true;
    stageLoading->Show(
        {}, [this] { ChangeChapter(); }, true);
    // A screen that did not open never runs the change.
    if (!stageLoading->IsVisible())
        m_ChapterUnlockPending = false;
}

void LevelManager::ChangeChapter()
{
    // Stays Initializing until DOLoadChapter reaches its end and sets Game again.
    SetGameState(GameState::Initializing);
    const auto progress = DB_PlayerProgress::E_Default();
    // Both indexes are written before ProgressChapter reads the row. From chapter 0, stage 4 the
    // player goes to chapter 1, stage 0.
    progress->SetCurrentStageIndex(0);
    progress->SetCurrentChapterIndex(progress->CurrentChapterIndex() + 1);
    m_CurrentChapter = ProgressChapter();
    CompleteChallengeStep(DB_DailyChallengeType::E_UnlockNewChapter());
    // A result of 0 on a disabled component means that the routine did not start, so nothing else
    // would clear the flag. While enabled, clearing it is left to DOChangeChapter.
    if (StartRoutine(DOChangeChapter()) == 0 && !isActiveAndEnabled())
        m_ChapterUnlockPending = false;
}

// Wraps the load so that the flag is also cleared when DOLoadChapter returns early because of a
// missing chapter or scene.
Engine::Task<void> LevelManager::DOChangeChapter()
{
    co_await DOLoadChapter();
    m_ChapterUnlockPending = false;
}

void LevelManager::OnDisabled()
{
    // Disabling stops the chapter load, so no change is pending any more.
    m_ChapterUnlockPending = false;
}

bool LevelManager::IsNextStageCanUnlock() const
{
    const auto progress = DB_PlayerProgress::E_Default();
    // No next stage means that the player is on the last one. Otherwise reaching the required
    // level is enough: 10 of 10 unlocks, 9 of 10 does not.
    if (progress->NextStage().ToRow() == nullptr)
        return false;
    const auto stage = Db::RowAs<DB_Stage>(progress->CurrentStage().ToRow());
    return stage != nullptr && stage->CurrentIncrementalLevel() >= stage->RequiredIncrementalLevel();
}

bool LevelManager::IsNextChapterCanUnlock() const
{
    const auto stages = StagesBeforeNextChapter();
    if (!stages)
        return false;
    // Each stage has to reach its own requirement; a surplus elsewhere does not help. Levels 12
    // and 8 against 10 and 10 have equal sums, yet the answer is false.
    for (const auto& stage : *stages)
        if (stage->CurrentIncrementalLevel() < stage->RequiredIncrementalLevel())
            return false;
    return true;
}

// Pairs with MaxStageLevelValue: stages at 4 of 10 and 10 of 10 give 14 here and 20 there.
std::int32_t LevelManager::CurrentStageLevelValue() const
{
    return SumOverStages(&DB_Stage::CurrentIncrementalLevel);
}

// 0 when there is no next chapter, so a caller computing a fraction has to handle a zero divisor.
std::int32_t LevelManager::MaxStageLevelValue() const
{
    return SumOverStages(&DB_Stage::RequiredIncrementalLevel);
}

} // namespace QF::Core::Managers
