#include "CommandLine.h"
#include "GameRunner.h"

#include "engine_sdl/SdlBackend.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Window frames: real time at the target frame rate until the window closes or the budget ends.
class WindowDriver final : public Hotel::FrameDriver
{
public:
    bool Open(std::string& _error) { return m_Backend.Open("Hotel", 540, 960, _error); }

    bool BeginFrame(long long& _delta) override
    {
        _delta = m_Backend.WaitForNextFrame();
        return m_Backend.PumpEvents();
    }
    void EndFrame() override { m_Backend.Present(); }
    void Close() override { m_Backend.Close(); }

private:
    Engine::SdlBackend m_Backend;
};

} // namespace

int main(int _argc, char** _argv)
{
    std::vector<std::string> args(_argv + 1, _argv + _argc);
    Hotel::ParseResult parsed = Hotel::ParseCommandLine(args);
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "hotel: %s\n%s", parsed.error.c_str(), Hotel::Usage());
        return 2;
    }
    if (parsed.options.help)
    {
        std::fputs(Hotel::Usage(), stdout);
        return 0;
    }

    if (parsed.options.headless)
    {
        Hotel::HeadlessDriver driver;
        return Hotel::RunGame(parsed.options, driver);
    }

    WindowDriver window;
    std::string error;
    if (!window.Open(error))
    {
        std::fprintf(stderr, "hotel: cannot open a window (%s); use --headless\n", error.c_str());
        return 1;
    }
    return Hotel::RunGame(parsed.options, window);
}
