/*
 * Takes the game from launch to a playable level and saves the player's data when the app loses
 * focus or quits. DOInitialization awaits its steps one after another: data assets and database,
 * analytics, optional remote config, ads, the local save with an optional cloud step, the other
 * managers, the UI scene and finally the level. DOReloadCloudSave repeats the later part of that
 * path after a cloud restore. InitState records the current step and also acts as a gate, since
 * the focus and quit handlers do nothing unless it is Initialized.
 */
#include "core/managers/GameManager.h"

#include "core/data/CoreDataAssets.h"
#include "core/data/PlayerDataSo.h"
#include "core/data/RemoteConfigSo.h"
#include "core/data/SaveSources.h"
#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/InAppPurchaseManager.h"
#include "core/managers/LevelManager.h"
#include "core/managers/ManagerStep.h"
#include "core/managers/SettingsManager.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/LocalNow.h"
#include "core/utilities/Logger.h"
#include "game/boost/BoostManager.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/dailyevents/DailyActivityRewardManager.h"
#include "game/dailyevents/DailyEventManager.h"
#include "game/dailyevents/DailyLoginRewardManager.h"
#include "game/dailyevents/DailySpinManager.h"
#include "game/managers/CloudSaveManager.h"
#include "game/managers/PlayerLevelManager.h"
#include "game/managers/PushNotificationManager.h"
#include "game/managers/SaveManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"
#include "game/ui/screens/UIScreenSplash.h"

#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/DataAsset.h>
#include <engine/Scene.h>
#include <engine/Scheduler.h>

#include <DB_GameSettings.h>
#include <DB_PlayerProgress.h>
#include <DB_PlayerSettings.h>
#include <DB_ShopNoAds.h>

#include <fmt/format.h>

#include <array>
#include <utility>

namespace QF::Core::Managers
{

using Game::Managers::CloudSaveManager;
namespace
{

using eInitState = GameManager::eInitState;
using Game::UI::Screens::UIScreenSplash;

constexpr int kTargetFrameRate = 60;
constexpr float kManagersSettleSeconds = 0.5f;
constexpr double kSplashHideDelaySeconds = 1.0;

// Indexed by the numeric value of eInitState, so the order must match the enum and not the order
// in which the steps run. A new state needs its name at the same position, or the names after it
// shift in the log.
constexpr std::array<std::string_view, GameManager::InitStateCount> kInitStateNames = {
    "None",
    "LoadCloud",
    "LoadLocal",
    "LoadRemote",
    "WalletManager",
    "PlayerLevelManager",
    "SaveManager",
    "SettingsManager",
    "LevelManager",
    "AdManager",
    "ChallengeManager",
    "DailySpinManager",
    "DailyLoginRewardManager",
    "DailyActivityManager",
    "ShopManager",
    "IAPManager",
    "AnalyticManager",
    "BoostManager",
    "PushNotificationManager",
    "Initialized",
    "DailyEventManager",
    "MissionManager",
};

// Does nothing when no splash screen exists, so start-up does not depend on one.
void ShowSplash(bool _animated)
{
    if (auto* splash = UIScreenSplash::Instance())
        splash->Show({}, {}, _animated);
}

void HideSplash(bool _animated)
{
    if (auto* splash = UIScreenSplash::Instance())
        splash->Hide({}, {}, _animated);
}

namespace Components = Game::Components;
using ManagerStepRow = GameManager::ManagerStepRow;

// A manager that replaces its stand-in keeps its row; a new manager costs one row here and one scene object.
constexpr std::array kGenericManagerSteps = {
    ManagerStepRow{eInitState::PushNotificationManager, "PushNotificationManager",
                   &RunManagerStep<Game::Managers::PushNotificationManager>},
    ManagerStepRow{eInitState::SettingsManager, "SettingsManager", &RunManagerStep<SettingsManager>},
    ManagerStepRow{eInitState::WalletManager, "WalletManager", &RunManagerStep<WalletManager>},
    ManagerStepRow{eInitState::PlayerLevelManager, "PlayerLevelManager",
                   &RunManagerStep<Game::Managers::PlayerLevelManager>},
    ManagerStepRow{eInitState::DailyEventManager, "DailyEventManager",
                   &RunManagerStep<Components::DailyEvents::DailyEventManager>},
    ManagerStepRow{eInitState::ChallengeManager, "DailyChallengeManager",
                   &RunManagerStep<Components::Challenges::DailyChallengeManager>},
    ManagerStepRow{eInitState::DailySpinManager, "DailySpinManager",
                   &RunManagerStep<Components::DailyEvents::DailySpin::DailySpinManager>},
    ManagerStepRow{eInitState::DailyLoginRewardManager, "DailyLoginRewardManager",
                   &RunManagerStep<Components::DailyEvents::DailyLoginReward::DailyLoginRewardManager>},
    ManagerStepRow{eInitState::DailyActivityManager, "DailyActivityRewardManager",
                   &RunManagerStep<Components::DailyEvents::DailyActivityReward::DailyActivityRewardManager>},
    ManagerStepRow{eInitState::ShopManager, "ShopManager", &RunManagerStep<Components::Shop::ShopManager>},
    ManagerStepRow{eInitState::BoostManager, "BoostManager",
                   &RunManagerStep<Components::Boost::BoostManager>},
};

// The player's first session begins now.
void StampFirstLaunch()
{
    // One reading serves both columns, so on a first launch the login and logout times are equal
    // and no time lies between them.
    const Db::DateTime now = Core::Utilities::LocalNow();
    const auto progress = DB_PlayerProgress::E_Default();
    progress->SetFirstLoginTime(now);
    progress->SetLastLogoutTime(now);
}

} // namespace

std::span<const GameManager::ManagerStepRow> GameManager::GenericManagerSteps()
{
    // The span points into a constant with static lifetime, so callers may keep it.
    return kGenericManagerSteps;
}

std::string_view GameManager::InitStateName(eInitState _state)
{
    // A negative value becomes a very large index in this cast, so the single upper bound check
    // catches it as well.
    const auto index = static_cast<std::size_t>(_state);
    return index < kInitStateNames.size() ? kInitStateNames[index] : std::string_view("Unknown");
}

std::string_view GameManager::GameStateName(eGameState _state)
{
    switch (_state)
    {
    case eGameState::None:
        return "None";
    case eGameState::Initializing:
        return "Initializing";
    case eGameState::Game:
        return "Game";
    case eGameState::Paused:
        return "Paused";
    }
    // Reached only by a number that matches no enumerator. With no default label, the compiler can
    // warn when a new state is left out of the switch.
    return "Unknown";
}

std::string_view GameManager::SplashText(eInitState _state)
{
    switch (_state)
    {
    case eInitState::LoadLocal:
        return "Loading Local Config...";
    case eInitState::LoadRemote:
        return "Loading Remote Config...";
    case eInitState::WalletManager:
        return "Loading Wallet...";
    case eInitState::SettingsManager:
        return "Loading Settings...";
    case eInitState::LevelManager:
        return "Loading Levels...";
    case eInitState::AdManager:
        return "Loading Ads...";
    case eInitState::ShopManager:
        return "Loading Shop...";
    case eInitState::IAPManager:
        return "Loading IAP...";
    // States without a text of their own, such as LoadCloud and BoostManager, share this general
    // one.
    default:
        return "Loading...";
    }
}

// Changes the state before it logs. For LoadRemote, at position 3 of the names, the line reads
// "Init State LoadRemote (3): Loading Remote Config...".
void GameManager::SetInitState(eInitState _state)
{
    InitState = _state;
    Utilities::Logger::Log(LOG_KEY, fmt::format("Init State {0} ({1}): {2}", InitStateName(_state),
                                                static_cast<int>(_state), SplashText(_state)));
}

void GameManager::OnCreated()
{
    SingletonManager<GameManager>::OnCreated();
    GameState = eGameState::None;
    InitState = eInitState::None;
    StartRoutine(DOInitialization());
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    Engine::Application::SetNeverSleep(true);
    // Shown without animation, so that the splash covers the screen from the start.
    ShowSplash(false);
}

Engine::Task<void> GameManager::DOInitialization()
{
    if (SettingsManager* settings = SettingsManager::Instance())
        settings->SetupDebugger();
    Engine::DataAssets::LoadAll(std::string(Data::kDataFolder));
    // Checks once per frame and has no time limit: start-up goes no further until both assets
    // exist. DOLoadRemote and DOLoadLocal rely on this and use the instances without a null check.
    while (Data::SO::RemoteConfigSo::Instance() == nullptr || Data::PlayerDataSo::Instance() == nullptr)
        co_await Engine::Scheduler::NextFrame();
    // The steps below read database rows, so none of them may move above this wait.
    while (!Db::GameDatabase::HasInstance())
        co_await Engine::Scheduler::NextFrame();

    Utilities::Logger::Log(LOG_KEY, "SO Loaded");
    GameState = eGameState::Initializing;
    Utilities::Logger::Log(LOG_KEY, "Initialization Started");

    SetInitState(eInitState::AnalyticManager);
    co_await RunManagerStep<AnalyticManager>(LOG_KEY, "AnalyticManager");
    // The switch is read before DOLoadLocal has run, so the local save cannot influence it at this
    // point.
    if (DB_GameSettings::E_Default()->IsRemoteConfigEnabled())
        co_await RunNestedStep(DOLoadRemote());
    SetInitState(eInitState::AdManager);
    co_await RunManagerStep<AdManager>(LOG_KEY, "AdManager");
    // The save is loaded before the managers are set up, so that they start from the player's data
    // and not from the shipped values.
    co_await DOLoadLocal();
    co_await DOSetupManagers();
    co_await DOLoadScenes();
    co_await DOLoadLevels();

    Utilities::Logger::Log(LOG_KEY, "Initialization Completed");
    co_await Engine::Scheduler::NextFrame();
    // From here on, losing focus or quitting saves the game, even while the splash is still
    // visible for its last second.
    SetInitState(eInitState::Initialized);
    co_await Engine::Scheduler::WaitForSeconds(kSplashHideDelaySeconds);
    HideSplash(true);
}

Engine::Task<void> GameManager::DOLoadRemote()
{
    SetInitState(eInitState::LoadRemote);
    Utilities::Logger::Log(LOG_KEY, "Loading Remote Data");
    co_await RunNestedStep(Data::SO::RemoteConfigSo::Instance()->DOInitialization());
    Utilities::Logger::Log(LOG_KEY, "Remote Data Loaded");
}

Engine::Task<void> GameManager::DOLoadLocal()
{
    Data::PlayerDataSo* playerData = Data::PlayerDataSo::Instance();
    // Asked once, before the load, and remembered. The two branches that stamp a first launch
    // exclude each other, so the times are set at most once per start.
    const bool noFile = !playerData->FileExists();
    if (noFile)
        StampFirstLaunch();
    SetInitState(eInitState::LoadLocal);
    // The step always lasts a frame.
    const Data::eLoadResult loaded = co_await playerData->DOInitialization();
    // A file that could not be loaded leaves the shipped values: that too starts as a first launch.
    if (!noFile && Data::StartsAsFirstLaunch(loaded))
        StampFirstLaunch();

    // Read after the local load, so that a setting changed by the load is respected.
    if (DB_PlayerSettings::E_Default()->CloudSaveEnabled())
    {
        SetInitState(eInitState::LoadCloud);
        co_await RunManagerStep<CloudSaveManager>(LOG_KEY, "CloudSaveManager");
    }
    else
        Utilities::Logger::Log(LOG_KEY, "Cloud Save is Disabled");
}

Engine::Task<void> GameManager::DOSetupManagers()
{
    SetInitState(eInitState::SaveManager);
    co_await RunManagerStep<Game::Managers::SaveManager>(LOG_KEY, "SaveManager");
    co_await DOLoadGenericManagers();
    // The ad manager gets a second turn: its own step ran before the local save was loaded, and
    // CompleteInit follows once the save and the managers of the table are ready.
    SetInitState(eInitState::AdManager);
    if (AdManager* ads = AdManager::Instance())
        ads->CompleteInit();
    SetInitState(eInitState::IAPManager);
    // Runs after the table, so the shop manager's step has already ended when purchases are set
    // up.
    co_await RunManagerStep<InAppPurchaseManager>(LOG_KEY, "InAppPurchaseManager");
    co_await Engine::Scheduler::WaitForSeconds(kManagersSettleSeconds);
}

Engine::Task<void> GameManager::DOLoadGenericManagers()
{
    // The table order is the start order, and each step is awaited before the next begins.
    // DOReloadCloudSave also comes through here, so a manager in the table must cope with having
    // its step run again in the same session.
    for (const ManagerStepRow& row : GenericManagerSteps())
    {
        SetInitState(row.State);
        co_await row.Run(LOG_KEY, row.Manager);
    }
}

Engine::Task<void> GameManager::DOLoadScenes()
{
    co_await DOLoadSceneAsync(std::string(SCENE_UI), 0.0f);
}

// The name is taken by value because a coroutine can outlive its caller's arguments; the copy
// stays valid across the waits.
Engine::Task<void> GameManager::DOLoadSceneAsync(std::string _sceneName, float _delay)
{
    if (auto load = Engine::SceneManager::LoadSceneAsync(_sceneName))
        co_await WaitForSceneOperation(std::move(load), true);
    else
        Utilities::Logger::LogError(LOG_KEY, fmt::format("Scene \"{0}\" could not be loaded.", _sceneName));
    // Exactly 0 skips the wait altogether instead of passing a zero delay to the scheduler.
    if (_delay != 0.0f)
        co_await Engine::Scheduler::WaitForSeconds(_delay);
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByName(_sceneName));
}

Engine::Task<void> GameManager::DOLoadLevels()
{
    SetInitState(eInitState::LevelManager);
    co_await RunManagerStep<LevelManager>(LOG_KEY, "LevelManager");
}

Engine::Task<void> GameManager::DOReloadCloudSave()
{
    GameState = eGameState::Initializing;
    // Leaving Initialized also turns off saving on focus loss and quit, so data that is only
    // partly reloaded is not written over the save.
    SetInitState(eInitState::LoadCloud);
    ShowSplash(true);
    // The UI scene is removed before the managers run again and loaded afresh afterwards, so its
    // objects are built on the restored data. An empty handle means there is nothing to wait for.
    if (auto unload = Engine::SceneManager::UnloadSceneAsync(std::string(SCENE_UI)))
        co_await WaitForSceneOperation(std::move(unload), false);
    co_await DOLoadGenericManagers();
    if (auto load = Engine::SceneManager::LoadSceneAsync(std::string(SCENE_UI)))
        co_await WaitForSceneOperation(std::move(load), false);
    else
        Utilities::Logger::LogError(LOG_KEY, fmt::format("Scene \"{0}\" could not be loaded.", SCENE_UI));
    Utilities::Logger::Log(LOG_KEY, "Level Initialization Started");
    co_await RunManagerStep<LevelManager>(LOG_KEY, "LevelManager");
    HideSplash(false);
    // Saving on focus loss and quit works again from this point, after the level step has ended.
    SetInitState(eInitState::Initialized);
    // The restored save may contain the no-ads purchase while a banner from before the restore is
    // still on screen.
    if (DB_ShopNoAds::E_Default()->IsActive())
        if (AdManager* ads = AdManager::Instance())
            ads->DestroyBanner();
}

void GameManager::OnAppFocus(bool _hasFocus)
{
    // During start-up or a cloud reload the player's data may be incomplete, so a change of focus
    // neither saves nor opens the popup.
    if (InitState != eInitState::Initialized)
        return;
    if (!_hasFocus)
    {
        SaveOnLeave(Data::kSourceAppFocus);
        return;
    }
    // Undoes the SetNeverSleep(false) that SaveOnLeave made when focus was lost.
    Engine::Application::SetNeverSleep(true);
    using Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning;
    // The visibility check keeps a popup that is still open from being shown a second time when
    // focus returns.
    if (auto* offline = UIPopupOfflineEarning::Instance(); offline != nullptr && !offline->IsVisible())
        offline->Show({}, {}, true);
}

void GameManager::OnAppQuit()
{
    if (InitState != eInitState::Initialized)
        return;
    SaveOnLeave(Data::kSourceAppQuit);
}

void GameManager::SaveOnLeave(std::string_view _source)
{
    // The logout time is set before both saves, so that the cloud copy and the local file carry
    // the same value.
    DB_PlayerProgress::E_Default()->SetLastLogoutTime(Core::Utilities::LocalNow());
    if (CloudSaveManager* cloud = CloudSaveManager::Instance())
        cloud->RepoToCloud(_source);
    if (Data::PlayerDataSo* playerData = Data::PlayerDataSo::Instance())
        playerData->SaveToFile(_source);
    // Lets the device sleep again while the game is in the background; OnAppFocus takes this back
    // on return.
    Engine::Application::SetNeverSleep(false);
}

} // namespace QF::Core::Managers
