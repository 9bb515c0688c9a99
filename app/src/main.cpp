#include "CommandLine.h"
#include "DataFolder.h"
#include "GameRunner.h"
#include "LogRotation.h"

#include "engine_sdl/PngFile.h"
#include "engine_sdl/SdlAudio.h"
#include "engine_sdl/SdlBackend.h"
#include "engine_sdl/SdlOffscreen.h"
#include "engine_sdl/TtfFontLibrary.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/fx/Audio.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "platform/audio/SynthesizedSounds.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Window frames: real time at the target frame rate until the window closes or the budget ends.
class WindowDriver final : public Hotel::FrameDriver
{
public:
    explicit WindowDriver(Engine::TtfFontLibrary& _fonts) : m_Backend(_fonts) {}

    bool Open(std::string& _error) { return m_Backend.Open("Hotel", 540, 960, _error); }

    bool BeginFrame(long long& _delta) override
    {
        _delta = m_Backend.WaitForNextFrame();
        return m_Backend.PumpEvents();
    }
    void EndFrame() override { m_Backend.Present(); }
    void Close() override { m_Backend.Close(); }
    // The game's sounds are made once the device is open, at its rate. No device is not an error: the game
    // runs the same, silent.
    std::string OpenAudio() override
    {
        std::string error;
        if (!m_Audio.Open(Platform::SynthesizedSounds::kSampleRate, error))
            return fmt::format("Audio: no sound device ({0}); sounds are only recorded", error);
        for (const std::string_view key : Platform::SynthesizedSounds::Keys())
            m_Audio.AddSound(key, Platform::SynthesizedSounds::Render(key));
        Engine::Audio::SetDevice(&m_Audio);
        return fmt::format("Audio: playing through SDL driver \"{0}\" at {1} Hz", m_Audio.driverName(),
                           Platform::SynthesizedSounds::kSampleRate);
    }
    void CloseAudio() override
    {
        if (Engine::Audio::Device() == &m_Audio)
            Engine::Audio::SetDevice(nullptr);
        m_Audio.Close();
    }
    bool SaveScreenshot(const std::string& _path, std::string& _error) override
    {
        return Engine::SavePng(m_Backend.Capture(), _path, _error);
    }

private:
    Engine::SdlBackend m_Backend;
    Engine::SdlAudio m_Audio;
};

// Headless frames on the virtual clock; the last frame is painted in memory only when a screenshot is asked
// for.
class HeadlessRenderDriver final : public Hotel::FrameDriver
{
public:
    explicit HeadlessRenderDriver(Engine::TtfFontLibrary& _fonts) : m_Fonts(_fonts) {}

    bool BeginFrame(long long& _delta) override { return m_Clock.BeginFrame(_delta); }
    bool IsHeadless() const override { return true; }
    bool SaveScreenshot(const std::string& _path, std::string& _error) override
    {
        Engine::SdlOffscreen offscreen(Engine::Screen::width(), Engine::Screen::height(), m_Fonts);
        if (!offscreen.IsOpen())
        {
            _error = offscreen.error();
            return false;
        }
        offscreen.RenderCurrentFrame();
        return Engine::SavePng(offscreen.Pixels(), _path, _error);
    }

private:
    Hotel::HeadlessDriver m_Clock;
    Engine::TtfFontLibrary& m_Fonts;
};

int Run(const Hotel::Options& _options, Engine::TtfFontLibrary& _fonts)
{
    if (_options.headless)
    {
        HeadlessRenderDriver driver(_fonts);
        return Hotel::RunGame(_options, driver);
    }
    WindowDriver window(_fonts);
    std::string error;
    if (!window.Open(error))
    {
        fmt::print(stderr, "hotel: cannot open a window ({0}); use --headless\n", error);
        return 1;
    }
    return Hotel::RunGame(_options, window);
}

} // namespace

int main(int _argc, char** _argv)
{
    std::vector<std::string> args(_argv + 1, _argv + _argc);
    Hotel::ParseResult parsed = Hotel::ParseCommandLine(args);
    if (!parsed.error.empty())
    {
        fmt::print(stderr, "hotel: {0}\n{1}", parsed.error, Hotel::Usage());
        return 2;
    }
    if (parsed.options.help)
    {
        std::fputs(Hotel::Usage(), stdout);
        return 0;
    }

    // One game per data folder, held from before the window opens until the run has ended.
    Hotel::Options options = parsed.options;
    if (options.dataDir.empty())
        options.dataDir = Engine::Application::DefaultPersistentDataPath();
    std::string error;
    const std::optional<Hotel::DataFolder> folder = Hotel::DataFolder::Open(options.dataDir, error);
    if (!folder)
    {
        fmt::print(stderr, "hotel: {0}\n", error);
        return 1;
    }
    Hotel::RotateLogs(folder->Path());

    // Text is measured with the real fonts in every run; without them the fixed-advance fallback stays.
    Engine::TtfFontLibrary fonts;
    if (fonts.IsReady())
        Engine::UI::SetFontMetrics(&fonts);
    const int status = Run(options, fonts);
    Engine::UI::SetFontMetrics(nullptr);
    return status;
}
