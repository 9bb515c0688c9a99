#pragma once

#include "core/utilities/Logger.h"

#include <engine/Scene.h>
#include <engine/Scheduler.h>
#include <engine/Task.h>
#include <engine/Time.h>

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <utility>

#include <string_view>

namespace QF::Core::Managers
{

// Awaits a nested start-up step. A step that ended in the frame it began in is held until the next frame,
// so that every step takes at least one frame.
inline Engine::Task<void> RunNestedStep(Engine::Task<void> _step)
{
    const std::int64_t startFrame = Engine::Time::frameCount();
    co_await std::move(_step);
    if (Engine::Time::frameCount() == startFrame)
        co_await Engine::Scheduler::NextFrame();
}

// The start-up step of manager T. Without a T in the loaded scenes the error is logged under `_tag` and the
// step lasts one frame.
template <class T> Engine::Task<void> RunManagerStep(std::string_view _tag, std::string_view _managerName)
{
    if (T* manager = T::Instance())
    {
        co_await RunNestedStep(manager->DOInitialization());
        co_return;
    }
    Utilities::Logger::LogError(
        _tag, fmt::format("{0} is missing from the loaded scenes; its step is skipped.", _managerName));
    co_await Engine::Scheduler::NextFrame();
}

// A scene load held back stops at this progress until its activation is allowed.
inline constexpr float kSceneActivationProgress = 0.9f;

// Waits frame by frame until a started scene operation is done; with `_holdActivation` the load is held
// back until its progress reaches 0.9.
inline Engine::Task<void> WaitForSceneOperation(std::shared_ptr<Engine::AsyncOperation> _operation,
                                                bool _holdActivation)
{
    if (_holdActivation)
        _operation->allowSceneActivation = false;
    while (!_operation->isDone())
    {
        if (_operation->progress() >= kSceneActivationProgress)
            _operation->allowSceneActivation = true;
        co_await Engine::Scheduler::NextFrame();
    }
}

} // namespace QF::Core::Managers
