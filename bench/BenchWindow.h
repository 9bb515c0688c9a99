/*
 * Gives benchmarks two clocks and a real SDL window to paint into. The constructor goes through
 * video start-up, window and renderer in turn, and stops at the first failure with SDL's message
 * stored instead of throwing. Callers therefore check IsOpen before they make a painter or paint.
 */
#pragma once

#include <engine/Input.h>
#include <engine/ui/DrawList.h>
#include <engine/world/WorldDrawList.h>
#include <engine_sdl/SdlRenderer.h>
#include <engine_sdl/TtfFontLibrary.h>

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace Bench
{

// CPU time summed over all threads of the process, so it can grow faster than wall time. A reading
// of 2 s and 500,000,000 ns gives 2.5.
inline double ProcessCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The steady clock's starting point is arbitrary, so only the difference between two readings
// means anything.
inline double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A window of the game's size with SDL's default renderer, as the game opens it.
class Window
{
public:
    Window()
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            m_Error = SDL_GetError();
            return;
        }
        // Noted only after a successful start, so the destructor quits the video subsystem exactly
        // when this object started it.
        m_Started = true;
        m_Window = SDL_CreateWindow("bench_frame_paint", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    Engine::Screen::width(), Engine::Screen::height(), 0);
        if (m_Window == nullptr)
        {
            m_Error = SDL_GetError();
            return;
        }
        // Falls back to software rendering where no accelerated renderer can be made.
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED);
        if (m_Renderer == nullptr)
            m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
        if (m_Renderer == nullptr)
        {
            m_Error = SDL_GetError();
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(m_Renderer, &info);
        // Built from the flags the renderer reports, so the label names what was really obtained
        // after a fallback.
        m_Label = std::string(SDL_GetCurrentVideoDriver()) + " video, " + info.name + " renderer" +
                  ((info.flags & SDL_RENDERER_ACCELERATED) != 0 ? " (accelerated)" : " (software)");
    }
    ~Window()
    {
        // Released in the reverse order of creation, and a part that was never made is skipped.
        if (m_Renderer != nullptr)
            SDL_DestroyRenderer(m_Renderer);
        if (m_Window != nullptr)
            SDL_DestroyWindow(m_Window);
        if (m_Started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The renderer is made last, so having one means every earlier step worked.
    bool IsOpen() const { return m_Renderer != nullptr; }
    const std::string& Error() const { return m_Error; }
    const std::string& Label() const { return m_Label; }

    // The current frame as the game's window paints and shows it.
    void Paint(Engine::SdlRenderer& _painter)
    {
        _painter.DrawFrame(Engine::CurrentWorldDrawList(), Engine::UI::CurrentDrawLists());
        SDL_RenderPresent(m_Renderer);
        SDL_PumpEvents();
    }
    // The painter draws through the renderer this window owns, so it should be destroyed before
    // the window.
    std::unique_ptr<Engine::SdlRenderer> MakePainter(Engine::TtfFontLibrary& _fonts)
    {
        return std::make_unique<Engine::SdlRenderer>(m_Renderer, _fonts);
    }

private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::string m_Error;
    std::string m_Label;
    bool m_Started = false;
};

} // namespace Bench
