/*
 * Hooks the finger gestures on enable and turns sideways finger travel into rotation. The down
 * handler opens a drag and stores the starting x, the update handler applies the travel since the
 * stored x, and the up handler closes the drag. The drag state is not tied to one finger, so
 * whichever finger lifts first ends it.
 */
#include "game/helpers/ObjectRotate.h"

#include <engine/GameObject.h>
#include <engine/world/Camera.h>
#include <engine/world/Gestures.h>
#include <engine/world/Physics.h>
#include <engine/world/Rotations.h>

namespace QF::Game::Scripts::Helpers
{

void ObjectRotate::OnEnabled()
{
    m_Connections +=
        Engine::Gestures::OnFingerDown().Connect([this](Engine::Finger& _f) { HandleFingerDown(_f); });
    m_Connections +=
        Engine::Gestures::OnFingerUp().Connect([this](Engine::Finger& _f) { HandleFingerUp(_f); });
    m_Connections +=
        Engine::Gestures::OnFingerUpdate().Connect([this](Engine::Finger& _f) { HandleFingerSet(_f); });
}

void ObjectRotate::HandleFingerDown(Engine::Finger& _finger)
{
    const Engine::Camera* camera = cam.Get();
    if (camera == nullptr)
        return;
    // The middle of the view, not the finger: the object is what the camera looks at.
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.5f}), hit) &&
        hit.transform == &transform())
    {
        isDragging = true;
        lastX = _finger.screenPosition.x;
    }
}

void ObjectRotate::HandleFingerUp(Engine::Finger& /*_finger*/)
{
    isDragging = false;
}

void ObjectRotate::HandleFingerSet(Engine::Finger& _finger)
{
    if (!isDragging || !_finger.isOverGui)
        return;
    // The sign is reversed: travel from x 100 to 150 at speed 0.2 gives -10 degrees.
    const float degrees = rotationSpeed * -(_finger.screenPosition.x - lastX);
    // The new turn is multiplied on the left, which applies it about the world's up axis even when
    // the object is tilted.
    transform().SetRotation(Engine::AngleAxis(degrees, Engine::Vector3::up()) * transform().rotation());
    lastX = _finger.screenPosition.x;
}

} // namespace QF::Game::Scripts::Helpers
