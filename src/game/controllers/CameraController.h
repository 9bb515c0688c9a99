#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <functional>
#include <vector>

namespace Engine
{
class CameraBrain;
class DragPan;
class GameObject;
class VirtualCamera;
} // namespace Engine

namespace QF::Game::Helpers
{
class CameraPinchHelper;
}

namespace QF::Game::Controllers
{

// The chapter's view: focuses virtual cameras (a focused one outranks the default view, an unfocused one
// yields to it), moves the drag-pan point the default view follows, holds each stage's zoom bounds, and at
// chapter start plays the story conversation that is due.
//
// While it focuses or moves, the player's drag-pan is off. However such a routine ends, stopped or cancelled
// included, the drag-pan comes back on, a camera it focused goes back to priority 0 and isMovingCamera is
// cleared; a cancellation skips the routine's action.
class CameraController : public Core::Managers::SingletonManager<CameraController>
{
public:
    using Action = std::function<void()>;

    static constexpr int kFocusPriority = 3;
    static constexpr int kUnfocusPriority = 0;

    // Scene settings: per stage index, x = minimum zoom, y = maximum zoom.
    std::vector<Engine::Vector2> m_CameraBounds;
    Engine::Handle<Helpers::CameraPinchHelper> m_CameraPinchHelper;
    // Its transform is the point the default view follows.
    Engine::Handle<Engine::DragPan> DragCamera;
    // The rig's blending component on the "MainCamera" row's object, taken before the first frame.
    Engine::Handle<Engine::CameraBrain> brain;
    bool isMovingCamera = false;

    // Priority kFocusPriority for the camera (when given); the rig blends over `_blendValue` seconds.
    void Focus(Engine::VirtualCamera* _virtualCamera, float _blendValue);
    // Priority kUnfocusPriority; the blend time as Focus.
    void UnFocus(Engine::VirtualCamera* _virtualCamera, float _blendValue);
    // Focuses for `_delay` seconds of game time, then unfocuses and runs `_action`.
    Engine::Task<void> DelayedFocus(Engine::VirtualCamera* _virtualCamera, float _blendValue, float _delay,
                                    Action _action);
    // After `_delay` seconds slides the drag-pan point onto `_target` over `_blendValue` seconds (following
    // it if it moves), lands exactly on it and runs `_action`.
    Engine::Task<void> MoveFocusCamera(Engine::GameObject* _target, float _blendValue, float _delay,
                                       Action _action);
    // Plays the conversation due at this chapter and stage (at most one), counts it and saves.
    Engine::Task<void> StartCameraFunction();
    // The pinch bounds of the current stage's entry.
    void UpdateStageCameraZoomSettings();
    void OnNextStageUnlocked() {}

protected:
    void OnEnabled() override;
    void OnStarted() override;

private:
    void SetDragCameraEnabled(bool _enabled) const;
};

} // namespace QF::Game::Controllers
