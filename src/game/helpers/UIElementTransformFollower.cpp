/*
 * Projects the target to a screen point with the main camera, then maps that point back into the
 * world with the canvas's camera. The base loop repeats this each frame, and the element stays
 * where it is while the target, the canvas or a camera is missing.
 */
#include "game/helpers/UIElementTransformFollower.h"

#include "game/helpers/GameCameras.h"

#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/world/Camera.h>

namespace QF::Game::Helpers
{

void UIElementTransformFollower::OnCreated()
{
    canvas = GetComponentInParent<Engine::UI::Canvas>(true);
}

void UIElementTransformFollower::Apply()
{
    const Engine::GameObject* target = Target.Get();
    if (target == nullptr)
        return;
    const Engine::Camera* main = mainCamera.Get();
    const Engine::UI::Canvas* surface = canvas.Get();
    if (main == nullptr || surface == nullptr)
    {
        // A camera found here is first used on the next frame, because this pass returns.
        mainCamera = GameCameras::MainCamera();
        return;
    }
    const Engine::Camera* canvasCamera = GameCameras::CameraOfCanvas(*surface);
    if (canvasCamera == nullptr)
        return;
    const Engine::Vector3 screen = main->WorldToScreenPoint(target->transform().position());
    transform().SetPosition(canvasCamera->ScreenToWorldPoint(screen));
}

} // namespace QF::Game::Helpers
