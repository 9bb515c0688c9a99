#include "GameRunner.h"

#include "Heartbeat.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

namespace Hotel
{

bool FrameDriver::SaveScreenshot(const std::string&, std::string& _error)
{
    _error = "this run draws nothing";
    return false;
}

bool HeadlessDriver::BeginFrame(long long& _delta)
{
    _delta = Engine::kUnitsPerHeadlessFrame;
    return true;
}

namespace
{

constexpr const char* kStartScene = "Start";

void RegisterScenes()
{
    Engine::SceneManager::RegisterScene(kStartScene, [](Engine::Scene&) {
        auto* root = Engine::GameObject::Create("Heartbeat");
        root->AddComponent<Heartbeat>();
    });
}

void PrintSummary(const Options& _options, bool _headless)
{
    const Heartbeat::Totals totals = Heartbeat::LastTotals();
    std::string text = fmt::format("hotel: {} run finished\n", _headless ? "headless" : "window");
    text += fmt::format("  frames: {}\n", Engine::Time::frameCount());
    text += fmt::format("  simulated seconds: {:.3f}\n", Engine::Time::time());
    text += fmt::format("  seed: {}\n", _options.seed);
    text += fmt::format("  heartbeat: {} beats, checksum {:016x}\n", totals.beats, totals.checksum);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int RunGame(const Options& _options, FrameDriver& _driver)
{
    using namespace Engine;
    Application::MarkMainThread();
    if (!_options.dataDir.empty())
        Application::SetPersistentDataPath(_options.dataDir);
    const std::string logPath = (std::filesystem::path(Application::persistentDataPath()) / "hotel.log").string();
    if (!Debug::OpenFile(logPath))
        Debug::LogWarning("Cannot open the log file " + logPath);
    Debug::Log(fmt::format("Hotel {} starting ({}, seed {})", Application::version(),
                           _driver.IsHeadless() ? "headless" : "window", _options.seed));

    Random::InitState(_options.seed);
    if (_driver.IsHeadless())
        Clock::UseVirtual(std::chrono::system_clock::now());

    std::optional<std::int64_t> budget = FrameBudget(_options);
    if (!budget && _driver.IsHeadless())
        budget = static_cast<std::int64_t>(kDefaultHeadlessSeconds * 60.0);

    RegisterScenes();
    SceneManager::LoadScene(kStartScene);

    bool quitSent = false;
    for (std::int64_t frame = 0; !budget || frame < *budget; ++frame)
    {
        long long delta = 0;
        if (!_driver.BeginFrame(delta))
        {
            quitSent = true; // the window sent focus lost and quit
            break;
        }
        FrameLoop::RunFrame(delta);
        _driver.EndFrame();
        if (Application::IsQuitRequested())
            break;
    }
    int status = 0;
    if (!_options.screenshot.empty())
    {
        std::string error;
        if (_driver.SaveScreenshot(_options.screenshot, error))
            Debug::Log("Screenshot written to " + _options.screenshot);
        else
        {
            Debug::LogError(fmt::format("Cannot write the screenshot {}: {}", _options.screenshot, error));
            status = 1;
        }
    }
    if (!quitSent)
        FrameLoop::SendQuit();

    PrintSummary(_options, _driver.IsHeadless());
    FrameLoop::Reset();
    _driver.Close();
    Debug::Log("Hotel stopped");
    Debug::CloseFile();
    return status;
}

} // namespace Hotel
