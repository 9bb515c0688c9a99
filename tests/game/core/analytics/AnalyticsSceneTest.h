#pragma once

#include "support/ManagerSceneTest.h"

#include "core/managers/AnalyticManager.h"

#include <engine/Task.h>
#include <platform/analytics/AppAnalyticsService.h>
#include <platform/analytics/AttributionService.h>
#include <platform/analytics/GameEventsService.h>
#include <platform/analytics/SocialAppEvents.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceSettings.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A scene holding the analytics manager over fresh analytics simulations; settings cleared.
class AnalyticsSceneTest : public ManagerSceneTest
{
protected:
    void SetUp() override { ManagerSceneTest::SetUp(); }
    // The analytics simulations made anew, as a new process would find them.
    static void ResetServices()
    {
        Platform::GameEventsService::Reset();
        Platform::AppAnalyticsService::Reset();
        Platform::SocialAppEvents::Reset();
        Platform::AttributionService::Reset();
    }
    static QF::Core::Managers::AnalyticManager& BuildAnalytics()
    {
        Build(
            "AnalyticsScene",
            [] {
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
            });
        return *QF::Core::Managers::AnalyticManager::Instance();
    }
    // Runs frames until the task is done (at most `_maxFrames`); the frames it took.
    static int RunUntilDone(const Engine::Task<void>& _task, int _maxFrames)
    {
        int frames = 0;
        while (!_task.IsDone() && frames < _maxFrames)
        {
            RunFrame();
            ++frames;
        }
        return frames;
    }
    bool HasWarning(const std::string& _part) const
    {
        for (const auto& [type, line] : m_Log.Lines)
            if (type == Engine::LogType::Warning && line.find(_part) != std::string::npos)
                return true;
        return false;
    }
    // The records of one service and event, in order.
    static std::vector<nlohmann::json> Fields(std::string_view _service, std::string_view _event)
    {
        std::vector<nlohmann::json> found;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(_service))
            if (record.Event == _event)
                found.push_back(record.Fields);
        return found;
    }

    // Compares every record so far, as JSON lines, with tests/game/core/analytics/golden/<_name>.jsonl.
    // HOTEL_UPDATE_GOLDEN=1 rewrites the file instead.
    static void ExpectGolden(const std::string& _name)
    {
        std::string actual;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records())
            actual += record.ToJson().dump() + "\n";
        const std::string path =
            std::string(HOTEL_DATA_DIR) + "/../tests/game/core/analytics/golden/" + _name + ".jsonl";
        if (const char* update = std::getenv("HOTEL_UPDATE_GOLDEN");
            update != nullptr && std::string(update) == "1")
        {
            std::ofstream(path, std::ios::binary) << actual;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing golden file " << path;
        std::ostringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(actual, expected.str()) << "golden " << _name;
    }
};
