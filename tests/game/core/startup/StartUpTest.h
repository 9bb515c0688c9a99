#pragma once

#include "support/ManagerSceneTest.h"
#include "support/TapDriver.h"

#include "core/managers/GameManager.h"
#include "core/managers/LevelManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <db/GameDatabase.h>
#include <engine/Runtime.h>
#include <engine/Scene.h>
#include <platform/cloud/CloudKeyValueStore.h>
#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceSettings.h>

#include <engine/Log.h>
#include <engine/Time.h>

#include <DB_GameSettings.h>
#include <DB_PlayerSettings.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The init states of the generic manager steps, in the order of the game manager's step table.
inline std::vector<std::string> GenericStepStates()
{
    using QF::Core::Managers::GameManager;
    std::vector<std::string> names;
    for (const GameManager::ManagerStepRow& row : GameManager::GenericManagerSteps())
        names.emplace_back(GameManager::InitStateName(row.State));
    return names;
}

// The whole game started from its start scene over fresh simulated services and a private data folder.
class StartUpTest : public ManagerSceneTest
{
protected:
    using GameManager = QF::Core::Managers::GameManager;
    using LevelManager = QF::Core::Managers::LevelManager;
    using eInitState = GameManager::eInitState;
    using eGameState = GameManager::eGameState;

    // Enough frames for a start-up with instant services (about 6 s) and its splash delay.
    static constexpr int kStartUpFrames = 60 * 30;

    // One init state as the game manager logged it, with the frame it was set in.
    struct InitStep
    {
        std::string Name;
        std::int64_t Frame = 0;
    };

    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Platform::DirectoryCloudStoreOptions cloud;
        cloud.Folder = (m_Folder / "cloud").string();
        Platform::CloudKeyValueStore::SetInstance(std::make_shared<Platform::DirectoryCloudStore>(cloud));
        QF::Game::Scenes::RegisterGameScenes();
        m_InitHandler = Engine::Debug::Connect(
            [this](const std::string& _line, const std::string&, Engine::LogType)
            {
                static constexpr std::string_view kPrefix = "[Game Manager] Init State ";
                if (_line.starts_with(kPrefix))
                {
                    const std::string rest = _line.substr(kPrefix.size());
                    m_InitSteps.push_back({rest.substr(0, rest.find(' ')), Engine::Time::frameCount()});
                }
            });
    }
    void TearDown() override
    {
        m_InitHandler.Disconnect();
        ManagerSceneTest::TearDown();
    }

    // The names of the init states logged so far, in order.
    std::vector<std::string> InitStateNames() const
    {
        std::vector<std::string> names;
        for (const InitStep& step : m_InitSteps)
            names.push_back(step.Name);
        return names;
    }

    // Start-up to Initialized with the two optional steps switched as asked.
    void LaunchToInitialized(bool _remoteConfig, bool _cloudSave)
    {
        DB_GameSettings::E_Default()->SetIsRemoteConfigEnabled(_remoteConfig);
        DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(_cloudSave);
        if (_cloudSave)
            Data().SaveToFile("Test"); // the switch must survive the local load
        Launch();
        ASSERT_TRUE(RunUntilInitialized());
    }

    // Loads the start scene: the game manager starts the game from its creation hook.
    static void Launch() { Engine::SceneManager::LoadScene(std::string(QF::Game::Scenes::kStartSceneName)); }
    // The player quits; a new process over the same data folder starts with the shipped database (not
    // launched).
    void QuitAndRestartProcess()
    {
        Engine::FrameLoop::SendQuit();
        Engine::ResetRuntime();
        Db::GameDatabase::Instance();
        QF::Game::Scenes::RegisterGameScenes();
        m_InitSteps.clear();
    }

    // Runs frames until `_done` holds (true) or `_maxFrames` have run (false).
    static bool RunUntil(const std::function<bool()>& _done, int _maxFrames = kStartUpFrames)
    {
        for (int frame = 0; frame < _maxFrames; ++frame)
        {
            if (_done())
                return true;
            RunFrame();
        }
        return _done();
    }
    // Waits for the story conversation and taps it through with `_tap`; false when it never shows or stays.
    static bool TapThroughStory(TapDriver& _tap)
    {
        using QF::Game::UI::Gameplay::UIPopupConversation;
        if (!RunUntil([] { return UIPopupConversation::Instance()->IsVisible(); }))
            return false;
        for (int tap = 0; tap < 100 && UIPopupConversation::Instance()->IsVisible(); ++tap)
        {
            _tap.Tap({270, 480});
            TapDriver::Wait(2);
        }
        return !UIPopupConversation::Instance()->IsVisible();
    }
    static bool RunUntilInitialized()
    {
        return RunUntil(
            []
            {
                const GameManager* game = GameManager::Instance();
                return game != nullptr && game->InitState == eInitState::Initialized;
            });
    }
    static GameManager& Game() { return *GameManager::Instance(); }
    static LevelManager& Level() { return *LevelManager::Instance(); }

    // Position of the first log line containing `_text` at or after `_from`; -1 when there is none.
    int LineIndex(const std::string& _text, int _from = 0) const
    {
        for (int i = _from; i < static_cast<int>(m_Log.Lines.size()); ++i)
            if (m_Log.Lines[static_cast<std::size_t>(i)].second.find(_text) != std::string::npos)
                return i;
        return -1;
    }

    std::vector<InitStep> m_InitSteps;

private:
    Engine::Connection m_InitHandler;
};
