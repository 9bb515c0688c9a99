#pragma once

#include "SdlEvents.h"
#include "SdlTestSupport.h"

#include "engine_sdl/SdlBackend.h"

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/FontMetrics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace EngineSdlTests
{

// The window backend at 540x960 on SDL's dummy video driver (a real window and renderer without a display),
// or on the display when the fixture asks for it and there is one (a run under Xvfb). Mouse events are
// pushed as the window sends them.
class WindowFixture : public ::testing::Test
{
protected:
    explicit WindowFixture(bool _onDisplay = false) : m_OnDisplay(_onDisplay) {}

    void SetUp() override
    {
        if (!m_OnDisplay || std::getenv("DISPLAY") == nullptr)
            SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::FrameLoop::Reset();
        Engine::UI::SetFontMetrics(&Fonts());
        std::string error;
        ASSERT_TRUE(m_Backend.Open("Sample", 540, 960, error)) << error;
    }
    void TearDown() override
    {
        m_Backend.Close();
        Engine::FrameLoop::Reset();
        Engine::Input::Reset();
        Engine::UI::SetFontMetrics(nullptr);
    }

    // One frame as the game runs it; false once the window was closed.
    bool Frame()
    {
        if (!m_Backend.PumpEvents())
            return false;
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
        m_Backend.Present();
        return true;
    }

    // A press and a release as one batch of window events.
    static void Click(Engine::Vector2 _position)
    {
        PushButton(SDL_MOUSEBUTTONDOWN, _position);
        PushButton(SDL_MOUSEBUTTONUP, _position);
    }

    Engine::SdlBackend m_Backend{Fonts()};

private:
    bool m_OnDisplay;
};

} // namespace EngineSdlTests
