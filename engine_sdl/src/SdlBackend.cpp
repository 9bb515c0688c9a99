/*
 * Runs the engine in an SDL window: opens it, feeds its events to the engine, paints frames and
 * paces them. Open registers an input hook with the frame loop, and that hook reads the SDL queue.
 * A quit event just sets a flag there; the next PumpEvents sends the shutdown notices and returns
 * false. Present hands the current world and UI lists to the painter, or skips a frame that the
 * window already shows. WaitForNextFrame sleeps to the target rate and returns the time passed in
 * engine units.
 */
#include "engine_sdl/SdlBackend.h"

#include "engine_sdl/SdlRenderer.h"

#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/InputModule.h"
#include "engine/world/WorldDrawList.h"

#include <SDL.h>

#include <algorithm>

namespace Engine
{

struct SdlBackend::Impl
{
    TtfFontLibrary* fonts = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Holds textures of renderer, so it must be destroyed before it.
    std::unique_ptr<SdlRenderer> painter;
    // Performance counter at the end of the last wait; the next frame's time is measured from it.
    Uint64 lastCounter = 0;
    // Zero stands for no hook registered.
    int inputHook = 0;
    bool open = false;
    // Set by ReadEvents on a quit event and acted on by PumpEvents.
    bool closed = false;
    // A window event since the last paint (shown, exposed, resized): the next frame is painted whatever.
    bool windowChanged = true;
    std::size_t skippedFrames = 0;

    void ReadEvents();
    // Lets Close undo an Open that failed halfway, when open is still false.
    bool sdlStarted = false;
};

SdlBackend::SdlBackend(TtfFontLibrary& _fonts) : m_Impl(std::make_unique<Impl>())
{
    m_Impl->fonts = &_fonts;
}

SdlBackend::~SdlBackend()
{
    Close();
}

bool SdlBackend::Open(const std::string& _title, int _width, int _height, std::string& _error)
{
    // The input module tells mouse from touch itself: no synthetic events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        _error = SDL_GetError();
        return false;
    }
    m_Impl->sdlStarted = true;
    m_Impl->window = SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width,
                                      _height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Impl->window == nullptr)
    {
        _error = SDL_GetError();
        Close();
        return false;
    }
    // Falls back to software rendering where no accelerated renderer can be made.
    m_Impl->renderer = SDL_CreateRenderer(m_Impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (m_Impl->renderer == nullptr)
        m_Impl->renderer = SDL_CreateRenderer(m_Impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (m_Impl->renderer == nullptr)
    {
        _error = SDL_GetError();
        Close();
        return false;
    }
    m_Impl->painter = std::make_unique<SdlRenderer>(m_Impl->renderer, *m_Impl->fonts);
    int w = 0;
    int h = 0;
    // The output size is in pixels, which on a high-DPI display can be more than the window size
    // asked for.
    SDL_GetRendererOutputSize(m_Impl->renderer, &w, &h);
    Screen::SetSize(w, h);
    Application::SetSleepHandler(
        [](bool _neverSleep)
        {
            if (_neverSleep)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        });
    // Starts the clock here, so the first frame's time does not include the setup above.
    m_Impl->lastCounter = SDL_GetPerformanceCounter();
    // The hook holds a plain pointer to Impl, so Close must remove it before Impl goes.
    m_Impl->inputHook = FrameLoop::AddHook(eFramePhase::Input, [impl = m_Impl.get()] { impl->ReadEvents(); });
    m_Impl->open = true;
    m_Impl->closed = false;
    m_Impl->windowChanged = true;
    return true;
}

// Also cleans up after a failed Open and can be called again: each resource is checked before its
// release and cleared after it. The order runs from user to used: the hook, the painter with its
// textures, the renderer, the window, then SDL itself.
void SdlBackend::Close()
{
    if (m_Impl->inputHook != 0)
        FrameLoop::RemoveHook(m_Impl->inputHook);
    m_Impl->inputHook = 0;
    m_Impl->painter.reset();
    if (m_Impl->renderer != nullptr)
        SDL_DestroyRenderer(m_Impl->renderer);
    if (m_Impl->window != nullptr)
        SDL_DestroyWindow(m_Impl->window);
    m_Impl->renderer = nullptr;
    m_Impl->window = nullptr;
    m_Impl->open = false;
    Application::SetSleepHandler(nullptr);
    if (m_Impl->sdlStarted)
        SDL_Quit();
    m_Impl->sdlStarted = false;
}

namespace
{

// SDL's origin is top-left with y down; the engine's is bottom-left with y up.
Vector2 ToEngine(float _x, float _y)
{
    // In a screen 600 high, y = 100 from the top becomes 500 from the bottom.
    return {_x, static_cast<float>(Screen::height()) - _y};
}

// Maps left, right and middle to 0, 1 and 2; SDL numbers middle before right, so its values cannot
// be used directly. Other buttons give -1.
int MouseButtonIndex(Uint8 _button)
{
    switch (_button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

void HandleTouch(const SDL_TouchFingerEvent& _finger, eTouchPhase _phase)
{
    Touch touch;
    touch.fingerId = static_cast<int>(_finger.fingerId);
    // SDL gives finger positions and movements as fractions of the window, so they are scaled to
    // the screen: 0.5 across a width of 800 is 400.
    touch.position = ToEngine(_finger.x * static_cast<float>(Screen::width()),
                              _finger.y * static_cast<float>(Screen::height()));
    // A movement has no origin to subtract from, so turning y upwards just changes its sign.
    touch.deltaPosition = {_finger.dx * static_cast<float>(Screen::width()),
                           -_finger.dy * static_cast<float>(Screen::height())};
    touch.phase = _phase;
    Input::SetTouch(touch);
}

} // namespace

// Returns whether the loop should go on. The shutdown notices go out once, because open is cleared
// before they are sent and later calls return at the first check.
bool SdlBackend::PumpEvents()
{
    if (!m_Impl->open)
        return false;
    if (!m_Impl->closed)
        return true;
    // Closing the window is focus lost, then quit.
    m_Impl->open = false;
    FrameLoop::SendFocus(false);
    FrameLoop::SendQuit();
    Application::Quit();
    return false;
}

// Empties the SDL queue into the engine's input state. It stops at a quit event, so events queued
// behind that one are not delivered.
void SdlBackend::Impl::ReadEvents()
{
    SDL_Event event;
    while (!closed && SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            // Set for any window event, since the window's contents may need showing again even
            // when the frame is the same.
            windowChanged = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                FrameLoop::SendFocus(true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                FrameLoop::SendFocus(false);
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                int w = 0;
                int h = 0;
                SDL_GetRendererOutputSize(renderer, &w, &h);
                Screen::SetSize(w, h);
            }
            break;
        case SDL_MOUSEMOTION:
            Input::SetMousePosition(
                ToEngine(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first, so the press or release is registered where it happened.
            Input::SetMousePosition(
                ToEngine(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            Input::SetMouseButton(MouseButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
        {
            // With a flipped wheel direction SDL reports opposite signs; multiplying by -1 brings
            // them back to the normal sense.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vector2 wheel{event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            Input::AddMouseScrollDelta(wheel);
            UI::InputModule::FeedScrollWheel(wheel);
            break;
        }
        case SDL_FINGERDOWN:
            HandleTouch(event.tfinger, eTouchPhase::Began);
            break;
        case SDL_FINGERMOTION:
            HandleTouch(event.tfinger, eTouchPhase::Moved);
            break;
        case SDL_FINGERUP:
            HandleTouch(event.tfinger, eTouchPhase::Ended);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held, so true can arrive several times
            // before the release.
            Input::SetKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            Input::AddText(event.text.text);
            break;
        default:
            break;
        }
    }
}

// Unchanged is asked before windowChanged is looked at because it also records the frame about to
// be painted. With the two swapped, a window event would skip that recording, and a later frame
// equal to the older recorded one would be taken as already shown.
void SdlBackend::Present()
{
    if (m_Impl->painter == nullptr)
        return;
    const WorldDrawList& world = CurrentWorldDrawList();
    const std::vector<UI::DrawList>& lists = UI::CurrentDrawLists();
    // Neither the frame nor the window changed: the window shows it already.
    if (m_Impl->painter->Unchanged(world, lists) && !m_Impl->windowChanged)
    {
        ++m_Impl->skippedFrames;
        return;
    }
    // Cleared before painting; the skip above leaves it alone, as it is already false there.
    m_Impl->windowChanged = false;
    m_Impl->painter->DrawFrame(world, lists);
    SDL_RenderPresent(m_Impl->renderer);
}

std::size_t SdlBackend::skippedFrames() const
{
    return m_Impl->skippedFrames;
}

// Repaints the current frame and returns its pixels, with rows of w * 4 bytes to match RgbaImage.
// Returns an empty image when the backend is not open or the read fails.
RgbaImage SdlBackend::Capture()
{
    if (m_Impl->painter == nullptr)
        return {};
    // The back buffer is undefined after a present, so paint the frame again and read it before showing it.
    m_Impl->painter->DrawFrame(CurrentWorldDrawList(), UI::CurrentDrawLists());
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_Impl->renderer, &w, &h);
    RgbaImage image(w, h);
    const int read =
        SDL_RenderReadPixels(m_Impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4);
    SDL_RenderPresent(m_Impl->renderer);
    if (read != 0)
    {
        Debug::LogError(std::string("Cannot read the window's pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

long long SdlBackend::WaitForNextFrame()
{
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // A target of zero or below counts as one frame per second, which also avoids a division by
    // zero.
    const int fps = std::max(1, Application::targetFrameRate());
    const Uint64 frameTicks = frequency / static_cast<Uint64>(fps);
    Uint64 now = SDL_GetPerformanceCounter();
    if (now - m_Impl->lastCounter < frameTicks)
    {
        // Rounded down to whole milliseconds: at 60 fps and 1,000,000 ticks per second a frame is
        // 16,666 ticks, so after 10,000 ticks the 6,666 left give a 6 ms sleep.
        const Uint64 remainingMs = (frameTicks - (now - m_Impl->lastCounter)) * 1000 / frequency;
        if (remainingMs > 0)
            SDL_Delay(static_cast<Uint32>(remainingMs));
        // Read again because the sleep may last longer than asked; the returned time covers what
        // really passed.
        now = SDL_GetPerformanceCounter();
    }
    const Uint64 elapsed = now - m_Impl->lastCounter;
    m_Impl->lastCounter = now;
    // Clamp long stalls (a dragged window) to a quarter second of game time.
    const long long units =
        static_cast<long long>(elapsed * static_cast<Uint64>(kUnitsPerSecond) / frequency);
    return std::min<long long>(units, kUnitsPerSecond / 4);
}

} // namespace Engine
