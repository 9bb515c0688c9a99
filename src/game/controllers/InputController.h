#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

#include <cstdint>

namespace Engine
{
class Camera;
class Finger;
} // namespace Engine

namespace QF::Game::Controllers
{

// Calls Interact() on the interactable object under a finger the moment it goes down outside the UI: the
// nearest collider within kRayDistance on rayLayer, when its scene object carries an IInteractable.
class InputController : public Engine::Component
{
public:
    // World units along the ray.
    static constexpr float kRayDistance = 1000.0f;

    // Scene setting (bit i for layer i).
    std::uint32_t rayLayer = 0;
    // The scene's main camera, taken before the first frame.
    Engine::Handle<Engine::Camera> mainCamera;

    void HandleFingerDown(Engine::Finger& _finger);

protected:
    void OnStarted() override;
    void OnEnabled() override;
};

} // namespace QF::Game::Controllers
