#pragma once

#include "GameWorldTest.h"
#include "LogCapture.h"

#include "core/data/CoreDataAssets.h"
#include "core/data/PlayerDataSo.h"

#include <engine/Application.h>
#include <engine/DataAsset.h>
#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Scene.h>
#include <platform/core/ServiceRecorder.h>

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// The game world plus a private data folder, the "Data" assets loaded and one loaded scene built by the test
// (Build) that holds the managers under test.
class ManagerSceneTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        m_OldDataPath = Engine::Application::persistentDataPath();
        m_Folder = std::filesystem::temp_directory_path() / fmt::format("managers-{0}", ::getpid());
        std::filesystem::remove_all(m_Folder);
        ASSERT_TRUE(Engine::Application::SetPersistentDataPath(m_Folder.string()));
        // Wall time moves a second at every read: each frame's save requests are written (and synced) at its
        // end, whatever the write window. The window itself is tested with a clock of its own.
        QF::Core::Data::PlayerDataSo::SetWallClock(
            [now = QF::Core::Data::PlayerDataSo::WallClock::time_point()]() mutable
            { return now += QF::Core::Data::PlayerDataSo::kSyncInterval; });
        QF::Core::Data::RegisterCoreDataAssets();
        Engine::DataAssets::LoadAll(std::string(QF::Core::Data::kDataFolder));
    }
    void TearDown() override
    {
        QF::Core::Data::PlayerDataSo::SetWallClock(nullptr);
        GameWorldTest::TearDown();
        Engine::Application::SetPersistentDataPath(m_OldDataPath);
        std::filesystem::remove_all(m_Folder);
    }

    // Registers and loads a scene whose builder is `_build`.
    static Engine::Scene* Build(const std::string& _name, std::function<void()> _build)
    {
        Engine::SceneManager::RegisterScene(_name, [build = std::move(_build)](Engine::Scene&) { build(); });
        return Engine::SceneManager::LoadScene(_name);
    }
    static void RunFrame() { Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame); }
    static QF::Core::Data::PlayerDataSo& Data() { return *QF::Core::Data::PlayerDataSo::Instance(); }
    // Named events the analytics manager sent, in order.
    static std::vector<nlohmann::json> NamedEvents(const std::string& _name)
    {
        std::vector<nlohmann::json> found;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("app-analytics"))
            if (record.Event == "log_event" && record.Fields.value("name", "") == _name)
                found.push_back(record.Fields.value("parameters", nlohmann::json::object()));
        return found;
    }

    // The log lines that contain `_text`, in order.
    std::vector<std::string> LinesWith(const std::string& _text) const
    {
        std::vector<std::string> found;
        for (const auto& [type, line] : m_Log.Lines)
            if (line.find(_text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::filesystem::path m_Folder;
    std::string m_OldDataPath;
    QF::Tests::LogCapture m_Log;
};
