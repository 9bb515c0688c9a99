#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

namespace Engine
{
class Camera;
}

namespace QF::Game::Components
{

// Gives the world-UI camera the main camera's orthographic size each late frame, so world-space UI scales
// with the zoom. Both cameras come from their GameCamera rows while either is missing.
class CameraSync : public Engine::Component
{
public:
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Engine::Camera> worldUICamera;

protected:
    void OnLateFrame() override;
};

} // namespace QF::Game::Components
