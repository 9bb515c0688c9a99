#pragma once

#include <engine/Cancellation.h>
#include <engine/Component.h>
#include <engine/Task.h>

namespace Engine
{
class Transform;
}
namespace Engine::UI
{
class ICanvasCamera;
}

namespace QF::Game::Helpers
{

// Base of the helpers that keep UI in step with the cameras: Apply() once per frame in the update phase,
// from each enable (a fresh loop) to the next disable.
class PerFrameHelper : public Engine::Component
{
protected:
    PerFrameHelper() = default;
    PerFrameHelper(const PerFrameHelper&) = default;

    virtual void Apply() = 0;

    // Turns `_transform` to face the way the camera faces (its forward and up).
    static void FaceCamera(Engine::Transform& _transform, const Engine::UI::ICanvasCamera& _camera);

    void OnEnabled() override;

private:
    Engine::Task<void> DOLoop(Engine::CancellationToken _token);
};

} // namespace QF::Game::Helpers
