/*
 * Runs a derived class's Apply() from a coroutine that each enable starts and the disable token
 * ends. A derived class that overrides OnEnabled must call this one, or its loop never starts.
 */
#include "game/helpers/PerFrameHelper.h"

#include <engine/Application.h>
#include <engine/Scheduler.h>
#include <engine/Transform.h>
#include <engine/ui/ICanvasCamera.h>
#include <engine/world/Rotations.h>

namespace QF::Game::Helpers
{

void PerFrameHelper::OnEnabled()
{
    StartRoutine(DOLoop(GetDisableCancellationToken()));
}

Engine::Task<void> PerFrameHelper::DOLoop(Engine::CancellationToken _token)
{
    // Tested before each Apply(), so a loop that resumes after a cancel ends without another call.
    while (!_token.IsCancellationRequested() && Engine::Application::isPlaying())
    {
        Apply();
        co_await Engine::Scheduler::NextFrame(_token);
    }
}

void PerFrameHelper::FaceCamera(Engine::Transform& _transform, const Engine::UI::ICanvasCamera& _camera)
{
    // Only the camera's rotation is used, so elements at different positions all turn the same
    // way.
    const Engine::Quaternion rotation = _camera.rotation();
    // Looking at own position + the camera's forward, with the camera's up.
    _transform.SetRotation(
        Engine::LookRotation(rotation * Engine::Vector3::forward(), rotation * Engine::Vector3::up()));
}

} // namespace QF::Game::Helpers
