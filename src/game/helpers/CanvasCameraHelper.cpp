/*
 * Gives a canvas its camera, then optionally turns it to face that camera and scales it to the
 * camera's view. The camera has to come first, because both later steps read it from the canvas
 * and do nothing without one.
 */
#include "game/helpers/CanvasCameraHelper.h"

#include "game/helpers/GameCameras.h"

#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/world/Camera.h>

namespace QF::Game::Helpers
{

void CanvasCameraHelper::OnCreated()
{
    canvas = GetComponent<Engine::UI::Canvas>();
}

void CanvasCameraHelper::Apply()
{
    SetCamera();
    if (LookAtCameraActive)
        LookAtCamera();
    if (DynamicScale)
        SetScale();
}

void CanvasCameraHelper::SetCamera()
{
    if (!canvas)
        canvas = GetComponent<Engine::UI::Canvas>();
    Engine::UI::Canvas* target = canvas.Get();
    // A camera already on the canvas is kept, so repeated calls do not replace it and CameraType
    // matters only while none is set.
    if (target == nullptr || target->worldCamera() != nullptr)
        return;
    Engine::Camera* camera = nullptr;
    switch (CameraType)
    {
    case eCameraType::Main:
        camera = GameCameras::MainCamera();
        break;
    case eCameraType::UICamera:
        camera = GameCameras::UICamera();
        break;
    case eCameraType::WorldUICamera:
        camera = GameCameras::WorldUICamera();
        break;
    }
    if (camera != nullptr)
        target->SetWorldCamera(&camera->canvasCamera());
}

void CanvasCameraHelper::LookAtCamera()
{
    const Engine::UI::Canvas* target = canvas.Get();
    if (const Engine::UI::ICanvasCamera* camera = target != nullptr ? target->worldCamera() : nullptr)
        FaceCamera(transform(), *camera);
}

void CanvasCameraHelper::SetScale()
{
    const Engine::UI::Canvas* target = canvas.Get();
    const Engine::Camera* camera = target != nullptr ? GameCameras::CameraOfCanvas(*target) : nullptr;
    if (camera == nullptr)
        return;
    // Scale follows the orthographic size, so the canvas keeps its apparent size as the view
    // widens: twice the size gives twice the scale.
    const float scale = camera->orthographicSize() * ScaleFactor * kScalePerSize;
    transform().localScale = {scale, scale, scale};
}

} // namespace QF::Game::Helpers
