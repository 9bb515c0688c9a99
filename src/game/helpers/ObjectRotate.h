#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

namespace Engine
{
class Camera;
class Finger;
} // namespace Engine

namespace QF::Game::Scripts::Helpers
{

// Turns its object about the world's vertical axis while a finger drags across the screen. A drag starts
// from a finger down while the ray through the middle of cam's view hits this object, and ends at the next
// finger up; the object turns only while the finger is over the UI.
class ObjectRotate : public Engine::Component
{
public:
    static constexpr float kDefaultRotationSpeed = 0.2f;

    // Degrees per pixel of horizontal finger travel.
    float rotationSpeed = kDefaultRotationSpeed;
    bool isDragging = false;
    // The finger's last screen x (pixels).
    float lastX = 0.0f;
    // Scene setting: the camera that looks at the object.
    Engine::Handle<Engine::Camera> cam;

    void HandleFingerDown(Engine::Finger& _finger);
    void HandleFingerUp(Engine::Finger& _finger);
    void HandleFingerSet(Engine::Finger& _finger);

protected:
    void OnEnabled() override;
};

} // namespace QF::Game::Scripts::Helpers
