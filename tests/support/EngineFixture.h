#pragma once

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

inline void StepFrames(int _frames = 1)
{
    for (int i = 0; i < _frames; ++i)
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
}

// A clean engine per test, stepped with headless frames.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::FrameLoop::Reset(); }
    void TearDown() override { Engine::FrameLoop::Reset(); }

    static void Step(int _frames = 1) { StepFrames(_frames); }

    // Steps until the predicate holds; false when it did not within the budget.
    static bool UpdateUntil(int _maxFrames, const std::function<bool()>& _done)
    {
        for (int i = 0; i < _maxFrames; ++i)
        {
            if (_done())
                return true;
            Step();
        }
        return _done();
    }
};

// A component that writes every hook it receives to a shared journal as "<object>:<Hook>".
class HookRecorder : public Engine::Component
{
public:
    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> journal;
        return journal;
    }

protected:
    void Record(const char* _hook) { Journal().push_back(gameObject().name + ":" + _hook); }
    void OnCreated() override { Record("Created"); }
    void OnEnabled() override { Record("Enabled"); }
    void OnStarted() override { Record("Started"); }
    void OnFrame() override { Record("Frame"); }
    void OnLateFrame() override { Record("LateFrame"); }
    void OnDisabled() override { Record("Disabled"); }
    void OnDestroyed() override { Record("Destroyed"); }
    void OnAppFocus(bool _focused) override { Record(_focused ? "Focus" : "FocusLost"); }
    void OnAppQuit() override { Record("Quit"); }
};
