#pragma once

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TaskSupport
{

// Counts live instances. Held as a local in a coroutine, it shows whether the frame was freed.
struct Counted
{
    static inline int s_Live = 0;

    Counted() { ++s_Live; }
    Counted(const Counted&) { ++s_Live; }
    Counted(Counted&&) noexcept { ++s_Live; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --s_Live; }
};

enum class ePhase
{
    Between,
    Update,
    EndOfFrame,
};

inline ePhase s_Phase = ePhase::Between;

// Runs frames the way the frame loop does: a new frame, its update phase, then its end-of-frame phase.
inline void StepFrames(int _frames, Engine::TimeUnits _dt = Engine::kUnitsPerHeadlessFrame)
{
    for (int i = 0; i < _frames; ++i)
    {
        Engine::Time::BeginFrame(_dt);
        s_Phase = ePhase::Update;
        Engine::Scheduler::RunUpdatePhase();
        s_Phase = ePhase::EndOfFrame;
        Engine::Scheduler::RunEndOfFramePhase();
        s_Phase = ePhase::Between;
    }
}

// Where a coroutine resumed.
struct Stamp
{
    std::int64_t frame = -1;
    ePhase phase = ePhase::Between;

    bool operator==(const Stamp&) const = default;
};

inline Stamp Now()
{
    return Stamp{Engine::Time::frameCount(), s_Phase};
}

inline Engine::Task<void> Await(Engine::FrameWait _wait)
{
    co_await _wait;
}

// Fresh clock and scheduler for every test; error lines are collected instead of printed.
class TaskFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Time::Reset();
        Engine::Scheduler::Reset();
        Counted::s_Live = 0;
        s_Phase = ePhase::Between;
        Engine::Debug::SetEchoToStderr(false);
        m_Handler = Engine::Debug::Connect(
            [this](const std::string& _line, const std::string&, Engine::LogType _type)
            {
                if (_type == Engine::LogType::Error || _type == Engine::LogType::Exception)
                    m_Errors.push_back(_line);
            });
    }

    void TearDown() override
    {
        Engine::Scheduler::Reset();
        m_Handler.Disconnect();
        Engine::Debug::SetEchoToStderr(true);
        Engine::Time::Reset();
    }

    std::vector<std::string> m_Errors;

private:
    Engine::Connection m_Handler;
};

} // namespace TaskSupport
