/*
 * Lets the UI event system hit world colliders through the camera on the same object. Raycast
 * turns the pointer position into a ray, asks Physics for the hits and appends them nearest first
 * as UI results.
 */
#include "engine/world/PhysicsRaycaster.h"

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"

namespace Engine
{

Camera* PhysicsRaycaster::camera() const
{
    return GetComponent<Camera>();
}

float PhysicsRaycaster::eventCameraDepth() const
{
    const Camera* own = camera();
    // Without a camera the depth is zero, and eventCamera returns null.
    return own != nullptr ? own->depth() : 0.0f;
}

const UI::ICanvasCamera* PhysicsRaycaster::eventCamera() const
{
    const Camera* own = camera();
    return own != nullptr ? &own->canvasCamera() : nullptr;
}

void PhysicsRaycaster::Raycast(const UI::PointerEventData& _eventData,
                               std::vector<UI::RaycastResult>& _results)
{
    const Camera* own = camera();
    if (own == nullptr || !own->isActiveAndEnabled())
        return;
    const Ray ray = own->ScreenPointToRay(_eventData.position);
    // The reach is the depth between the clip planes: near 1 and far 100 give 99.
    const float range = own->farClipPlane() - own->nearClipPlane();
    // A layer must be both drawn by the camera and accepted by the event mask to be hit.
    for (const RaycastHit& hit : Physics::RaycastAll(ray, range, own->cullingMask() & m_EventMask))
    {
        UI::RaycastResult result;
        result.gameObject = hit.gameObject();
        result.module = this;
        result.distance = hit.distance;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.screenPosition = _eventData.position;
        // Counts on from results already in the list, so the index matches the entry's place in
        // it.
        result.index = static_cast<int>(_results.size());
        _results.push_back(result);
    }
}

} // namespace Engine
