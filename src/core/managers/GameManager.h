#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Task.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace QF::Core::Managers
{

// Brings the game up: starts every manager in a fixed order, loads "SceneUI" and hands over to the level
// manager. Publishes the phase of the game (GameState) and the start-up step now running (InitState), and
// saves when the application loses focus or quits.
class GameManager : public SingletonManager<GameManager>
{
public:
    static constexpr std::string_view LOG_KEY = "Game Manager";
    static constexpr std::string_view SCENE_UI = "SceneUI";

    enum class eGameState : std::int32_t
    {
        None = 0,
        Initializing = 1,
        Game = 2,
        Paused = 3,
    };

    // Values are not in start-up order.
    enum class eInitState : std::int32_t
    {
        None = 0,
        LoadCloud = 1,
        LoadLocal = 2,
        LoadRemote = 3,
        WalletManager = 4,
        PlayerLevelManager = 5,
        SaveManager = 6,
        SettingsManager = 7,
        LevelManager = 8,
        AdManager = 9,
        ChallengeManager = 10,
        DailySpinManager = 11,
        DailyLoginRewardManager = 12,
        DailyActivityManager = 13,
        ShopManager = 14,
        IAPManager = 15,
        AnalyticManager = 16,
        BoostManager = 17,
        PushNotificationManager = 18,
        Initialized = 19,
        DailyEventManager = 20,
        MissionManager = 21,
    };

    // Number of eInitState values (the splash bar's divisor).
    static constexpr int InitStateCount = 22;

    eGameState GameState = eGameState::None;
    eInitState InitState = eInitState::None;

    // The start-up routine; only OnCreated starts it.
    Engine::Task<void> DOInitialization() override;
    // Re-runs the generic managers and the chapter load after a cloud save replaced the local state.
    Engine::Task<void> DOReloadCloudSave();

    // The splash screen's text for a start-up step.
    static std::string_view SplashText(eInitState _state);
    static std::string_view InitStateName(eInitState _state);
    static std::string_view GameStateName(eGameState _state);

    // One generic manager step of start-up: the init state it sets, the manager's name and its step
    // (the manager's DOInitialization, or a logged error and one frame when the manager is missing).
    struct ManagerStepRow
    {
        eInitState State;
        std::string_view Manager;
        Engine::Task<void> (*Run)(std::string_view _tag, std::string_view _managerName);
    };
    // The generic steps in the order start-up and the cloud reload run them.
    static std::span<const ManagerStepRow> GenericManagerSteps();

protected:
    void OnCreated() override;
    void OnAppFocus(bool _hasFocus) override;
    void OnAppQuit() override;

private:
    // Sets the step now running and logs it with the splash text it shows.
    void SetInitState(eInitState _state);
    Engine::Task<void> DOLoadRemote();
    Engine::Task<void> DOLoadLocal();
    Engine::Task<void> DOSetupManagers();
    Engine::Task<void> DOLoadGenericManagers();
    Engine::Task<void> DOLoadScenes();
    Engine::Task<void> DOLoadSceneAsync(std::string _sceneName, float _delay);
    Engine::Task<void> DOLoadLevels();
    // Last-logout time, cloud upload, local save, screen may sleep.
    void SaveOnLeave(std::string_view _source);
};

} // namespace QF::Core::Managers
