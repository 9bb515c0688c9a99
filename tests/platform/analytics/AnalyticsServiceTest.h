/*
 * Runs analytics tests against isolated state and puts the surroundings back afterwards. Tests
 * drive two independent kinds of time: Frame steps the loop that delivers planned answers, while
 * Advance moves the clock the services read. What the services did is then read back from the
 * shared recorder through Events and LastFields.
 */
#pragma once

#include <platform/Services.h>
#include <platform/analytics/AppAnalyticsService.h>
#include <platform/analytics/AttributionService.h>
#include <platform/analytics/GameEventsService.h>
#include <platform/analytics/SocialAppEvents.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

#include <engine/Application.h>
#include <engine/Clock.h>
#include <engine/FrameLoop.h>
#include <engine/Time.h>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Fresh analytics simulations over a private data folder and a fixed clock; settings and records cleared.
class AnalyticsServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
        // Read before the switch below, so that TearDown can restore it.
        m_OldDataPath = Engine::Application::persistentDataPath();
        // The process id keeps test processes running side by side apart; tests within one process
        // reuse the name, hence the removal next.
        m_Folder = std::filesystem::temp_directory_path() / fmt::format("analytics-services-{0}", ::getpid());
        std::filesystem::remove_all(m_Folder);
        ASSERT_TRUE(Engine::Application::SetPersistentDataPath(m_Folder.string()));
        m_Now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12};
        // The lambda reads m_Now on each call, so Advance takes effect at once. It holds this, so
        // TearDown must clear it before the fixture dies.
        Engine::Clock::SetSource([this] { return m_Now; });
    }
    void TearDown() override
    {
        Platform::ResetServicesForTests();
        Engine::Clock::SetSource(nullptr);
        Engine::Application::SetPersistentDataPath(m_OldDataPath);
        std::filesystem::remove_all(m_Folder);
        Engine::FrameLoop::Reset();
    }

    // Settings and records survive this, unlike the full reset in SetUp. Call it after changing
    // settings, so that the next instances start under them.
    static void ResetServices()
    {
        Platform::GameEventsService::Reset();
        Platform::AppAnalyticsService::Reset();
        Platform::SocialAppEvents::Reset();
        Platform::AttributionService::Reset();
    }
    static void Frame() { Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame); }
    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            Frame();
    }
    static Platform::ResponsePlan Plan(const char* _json)
    {
        return Platform::ResponsePlan::FromJson(nlohmann::json::parse(_json));
    }
    // The events of one service, in order.
    static std::vector<std::string> Events(std::string_view _service)
    {
        std::vector<std::string> events;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(_service))
            events.push_back(record.Event);
        return events;
    }
    // Later matches overwrite earlier ones; with no match the result is JSON null.
    static nlohmann::json LastFields(std::string_view _service, std::string_view _event)
    {
        nlohmann::json found;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(_service))
            if (record.Event == _event)
                found = record.Fields;
        return found;
    }
    void WriteDataFile(const std::string& _name, const std::string& _text) const
    {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before returning.
        std::ofstream(m_Folder / _name) << _text;
    }
    void Advance(std::chrono::system_clock::duration _by) { m_Now += _by; }

    std::filesystem::path m_Folder;
    std::string m_OldDataPath;
    std::chrono::system_clock::time_point m_Now;
};
