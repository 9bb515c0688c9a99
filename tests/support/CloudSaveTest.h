#pragma once

#include "ManagerSceneTest.h"
#include "PublishingGameManager.h"
#include "TapDriver.h"

#include "core/managers/GameManager.h"
#include "game/managers/CloudSaveManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/popups/UIPopupCloudSave.h"
#include "game/ui/screens/UIScreenLoading.h"

#include <DB_PlayerProgress.h>
#include <DB_PlayerSettings.h>
#include <db/GameDatabase.h>
#include <engine/Input.h>
#include <engine/Scheduler.h>
#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceSettings.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The cloud save manager with a game manager in play and the real "SceneUI" (the popup, the loading screen)
// on a 540x960 screen, over a cloud store folder of the test's own; a second store object on that folder
// stands for the player's other device. The game's reload after a restore is replaced by one that records the
// game state it starts in.
class CloudSaveTest : public ManagerSceneTest
{
protected:
    using CloudSaveManager = QF::Game::Managers::CloudSaveManager;
    using GameManager = QF::Core::Managers::GameManager;
    using Popup = QF::Game::UI::Popups::CloudSave::UIPopupCloudSave;
    using LoadingScreen = QF::Game::UI::Screens::UIScreenLoading;

    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        m_StoreFolder = (m_Folder / "cloud").string();
        UseStore({});
        CloudSaveManager::SetReloadRoutine(
            [this]() -> Engine::Task<void>
            {
                m_ReloadStates.push_back(GameManager::Instance()->GameState);
                for (int frame = 0; frame < m_ReloadFrames; ++frame)
                    co_await Engine::Scheduler::NextFrame();
            });
        DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(true);
        Build("CloudScene",
              []
              {
                  Engine::GameObject::Create("Game")->AddComponent<PublishingGameManager>();
                  Engine::GameObject::Create("Cloud")->AddComponent<CloudSaveManager>();
              });
        ASSERT_NE(CloudSaveManager::Instance(), nullptr);
        Engine::Screen::SetSize(540, 960);
        QF::Game::Scenes::RegisterGameScenes();
        Engine::SceneManager::LoadScene(std::string(GameManager::SCENE_UI));
        ASSERT_NE(Popup::Instance(), nullptr);
        s_PopupShows = 0;
        m_Connections += Popup::Instance()->ActionShowStart.Connect([] { ++s_PopupShows; });
        Game().GameState = GameManager::eGameState::Game;
    }
    void TearDown() override
    {
        m_Connections.Clear();
        ManagerSceneTest::TearDown();
        CloudSaveManager::SetReloadRoutine({});
    }

    // The game's store, made anew with these options on the test's folder.
    void UseStore(Platform::DirectoryCloudStoreOptions _options)
    {
        _options.Folder = m_StoreFolder;
        m_Store = std::make_shared<Platform::DirectoryCloudStore>(std::move(_options));
        Platform::CloudKeyValueStore::SetInstance(m_Store);
    }
    std::shared_ptr<Platform::DirectoryCloudStore> OtherDevice()
    {
        Platform::DirectoryCloudStoreOptions options;
        options.Folder = m_StoreFolder;
        return std::make_shared<Platform::DirectoryCloudStore>(std::move(options));
    }

    // The other device's record: the local slot's bytes with the given description.
    static void WriteRecord(Platform::CloudKeyValueStore& _device, int _chapter, int _stage,
                            const std::optional<std::string>& _time)
    {
        ASSERT_TRUE(_device.SetBytes("Default", Db::GameDatabase::Instance().SaveSlot("Default")));
        ASSERT_TRUE(_device.SetText("Version", "0.9"));
        ASSERT_TRUE(_device.SetInt("ChapterIndex", _chapter));
        ASSERT_TRUE(_device.SetInt("StageIndex", _stage));
        if (_time)
        {
            ASSERT_TRUE(_device.SetText("CloudSyncTime", *_time));
        }
    }

    static CloudSaveManager& Cloud() { return *CloudSaveManager::Instance(); }
    static GameManager& Game() { return *GameManager::Instance(); }
    static Popup& PopupCloudSave() { return *Popup::Instance(); }
    // How often the popup has started to show.
    static int PopupShows() { return s_PopupShows; }
    // The player presses one of the popup's buttons ("BtnLocal", "BtnCloud"); false when it is not on screen.
    bool Press(const std::string& _button) { return m_Tap.TapObject(_button); }
    static LoadingScreen& Loading() { return *LoadingScreen::Instance(); }
    static std::shared_ptr<DB_PlayerProgress> Progress() { return DB_PlayerProgress::E_Default(); }

    // Runs frames until the predicate holds; false when it still does not after _maxFrames.
    static bool RunUntil(int _maxFrames, const std::function<bool()>& _done)
    {
        for (int frame = 0; frame < _maxFrames && !_done(); ++frame)
            RunFrame();
        return _done();
    }
    static void RunFrames(int _count)
    {
        for (int frame = 0; frame < _count; ++frame)
            RunFrame();
    }

    bool Logged(const std::string& _message) const
    {
        const std::string line = "[CloudSaveManager] " + _message;
        return std::any_of(m_Log.Lines.begin(), m_Log.Lines.end(),
                           [&line](const auto& _l) { return _l.second == line; });
    }
    // Keys written to the store since the records were last cleared, in order.
    static std::vector<std::string> KeysWritten()
    {
        std::vector<std::string> keys;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("cloud"))
            if (record.Event == "set")
                keys.push_back(record.Fields.value("key", ""));
        return keys;
    }
    static std::size_t CountRecords(const std::string& _event)
    {
        const auto records = Platform::ServiceRecorder::Records("cloud");
        return static_cast<std::size_t>(std::count_if(
            records.begin(), records.end(), [&_event](const auto& _r) { return _r.Event == _event; }));
    }

    static inline int s_PopupShows = 0;
    Engine::Connections m_Connections;
    TapDriver m_Tap;
    std::string m_StoreFolder;
    std::shared_ptr<Platform::DirectoryCloudStore> m_Store;
    std::vector<GameManager::eGameState> m_ReloadStates;
    int m_ReloadFrames = 1;
};
