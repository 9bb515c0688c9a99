#pragma once

#include "game/helpers/PerFrameHelper.h"

#include <engine/Object.h>

#include <cstdint>

namespace Engine::UI
{
class Canvas;
}

namespace QF::Game::Helpers
{

// On a canvas: gives it the game camera it is drawn by while it has none, and optionally keeps it facing
// that camera and scaled with the camera's zoom.
class CanvasCameraHelper : public PerFrameHelper
{
public:
    enum class eCameraType : std::int32_t
    {
        Main = 0,
        UICamera = 1,
        WorldUICamera = 2,
    };

    // The canvas scale per unit of orthographic size and ScaleFactor.
    static constexpr float kScalePerSize = 0.0001f;

    // Scene settings.
    eCameraType CameraType = eCameraType::Main;
    bool LookAtCameraActive = false;
    bool DynamicScale = false;
    float ScaleFactor = 1.0f;
    // The canvas on the same object.
    Engine::Handle<Engine::UI::Canvas> canvas;

    void SetCamera();
    void LookAtCamera();
    void SetScale();

protected:
    void OnCreated() override;
    void Apply() override;
};

} // namespace QF::Game::Helpers
