/*
 * Tests a pointer position against the graphics of one canvas and appends a result for each hit;
 * the order among the hits is left to EventSystem::RaycastAll. The canvas on the same object is
 * preferred over one found through Canvas::Find. A canvas without an event camera counts as a
 * screen overlay, and only then do its sorting and render order feed the raycaster's priorities.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine::UI
{

Canvas* GraphicRaycaster::canvas() const
{
    if (auto* own = GetComponent<Canvas>())
        return own;
    return Canvas::Find(gameObject());
}

bool GraphicRaycaster::IsScreenOverlay() const
{
    Canvas* target = canvas();
    return target != nullptr && target->eventCamera() == nullptr;
}

const ICanvasCamera* GraphicRaycaster::eventCamera() const
{
    Canvas* target = canvas();
    return target != nullptr ? target->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const
{
    // canvas() cannot be null on the overlay branch, because IsScreenOverlay is false without one.
    return IsScreenOverlay() ? canvas()->sortingCanvas().sortingOrder() : BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const
{
    return IsScreenOverlay() ? canvas()->renderOrder() : BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::Raycast(const PointerEventData& _eventData, std::vector<RaycastResult>& _results)
{
    Canvas* target = canvas();
    if (target == nullptr || !target->isActiveAndEnabled())
        return;
    const ICanvasCamera* camera = target->eventCamera();
    const Vector2 point = _eventData.position;
    const int sortingOrder = target->sortingCanvas().sortingOrder();

    for (const Handle<Graphic>& handle : target->graphics())
    {
        const Graphic* graphic = handle.Get();
        // A negative depth marks a graphic that the last walk clipped away or did not reach.
        if (graphic == nullptr || !graphic->raycastTarget() || graphic->depth() < 0 ||
            !graphic->isActiveAndEnabled())
            continue;
        const RectTransform& rect = graphic->rectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rect, point, camera) ||
            !graphic->Raycast(point, camera))
            continue;

        RaycastResult hit;
        hit.gameObject = &graphic->gameObject();
        hit.module = this;
        hit.depth = graphic->depth();
        hit.sortingOrder = sortingOrder;
        hit.screenPosition = point;
        if (camera != nullptr)
        {
            Vector3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, point, camera, world))
                continue;
            const Ray ray = camera->ScreenPointToRay(point);
            // The projection onto the ray is signed: from origin z 0 looking along +z, a point at
            // z -3 gives -3 and is dropped.
            hit.distance = Vector3::Dot(world - ray.origin, ray.direction);
            // Behind the camera.
            if (hit.distance < 0.0f)
                continue;
            hit.worldPosition = world;
        }
        else
        {
            // Without a camera, screen pixels serve as the world position, and the distance keeps
            // its default.
            hit.worldPosition = Vector3(point.x, point.y, 0.0f);
        }
        // The front of a graphic looks along its local -z.
        hit.worldNormal = graphic->transform().rotation() * Vector3(0.0f, 0.0f, -1.0f);
        // Counts through the list shared by all raycasters, so on a full tie the hit found earlier
        // sorts first.
        hit.index = static_cast<int>(_results.size());
        _results.push_back(hit);
    }
}

} // namespace Engine::UI
