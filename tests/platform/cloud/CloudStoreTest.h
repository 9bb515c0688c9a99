/*
 * Gives each cloud test its own folder, stores and clock. MakeStore builds stores that share one
 * folder unless the options name another, and Frame advances the engine by one headless frame,
 * which is when queued answers can arrive. Process-wide state is reset on both sides of a test.
 */
#pragma once

#include <platform/Services.h>
#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

#include <engine/Application.h>
#include <engine/FrameLoop.h>
#include <engine/Log.h>
#include <engine/Time.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// A fresh store folder per test, the main-thread queue installed, settings and records cleared.
class CloudStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
        Engine::Debug::SetEchoToStderr(false);
        m_Root = std::filesystem::temp_directory_path() / fmt::format("cloud-store-{0}", ::getpid());
        std::filesystem::remove_all(m_Root);
        // Only named, not created, so a test can tell whether a store or a tool made it.
        m_Folder = m_Root / "store";
    }
    void TearDown() override
    {
        Platform::ResetServicesForTests();
        Engine::Debug::SetEchoToStderr(true);
        Engine::FrameLoop::Reset();
        // Removing the root also takes files a test put beside the store folder.
        std::filesystem::remove_all(m_Root);
    }

    std::shared_ptr<Platform::DirectoryCloudStore>
    MakeStore(Platform::DirectoryCloudStoreOptions _options = {})
    {
        if (_options.Folder.empty())
            _options.Folder = m_Folder.string();
        return std::make_shared<Platform::DirectoryCloudStore>(std::move(_options));
    }
    static void Frame() { Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame); }
    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            Frame();
    }

    std::filesystem::path m_Root;
    std::filesystem::path m_Folder;
};
