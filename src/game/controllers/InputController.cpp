/*
 * Turns a finger press on the scene into an Interact() call: the press is cast as a ray from the
 * camera cached at start, and the object it hits is asked for its IInteractable.
 */
#include "game/controllers/InputController.h"

#include "game/interfaces/IInteractable.h"

#include <engine/GameObject.h>
#include <engine/world/Camera.h>
#include <engine/world/Gestures.h>
#include <engine/world/Physics.h>

namespace QF::Game::Controllers
{

void InputController::OnStarted()
{
    mainCamera = Engine::Camera::main();
}

void InputController::OnEnabled()
{
    m_Connections +=
        Engine::Gestures::OnFingerDown().Connect([this](Engine::Finger& _f) { HandleFingerDown(_f); });
}

void InputController::HandleFingerDown(Engine::Finger& _finger)
{
    const Engine::Camera* camera = mainCamera.Get();
    // Presses on the UI stop here, so that tapping a button does not also trigger the object
    // behind it.
    if (_finger.isOverGui || camera == nullptr)
        return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(_finger.screenPosition), kRayDistance, rayLayer,
                                  hit))
        return;
    Engine::GameObject* object = hit.gameObject();
    if (auto* interactable = object != nullptr ? object->GetComponent<Interfaces::IInteractable>() : nullptr)
        interactable->Interact();
}

} // namespace QF::Game::Controllers
