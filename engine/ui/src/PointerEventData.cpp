/*
 * Finds the canvas camera behind the press raycast and behind the current one, through the
 * raycaster each result holds; without a raycaster the answer is null.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/BaseRaycaster.h"

namespace Engine::UI
{
namespace
{
const ICanvasCamera* CameraOf(const RaycastResult& _result)
{
    const BaseRaycaster* module = _result.module.Get();
    return module != nullptr ? module->eventCamera() : nullptr;
}
} // namespace

const ICanvasCamera* PointerEventData::pressEventCamera() const
{
    return CameraOf(pointerPressRaycast);
}

const ICanvasCamera* PointerEventData::enterEventCamera() const
{
    return CameraOf(pointerCurrentRaycast);
}

} // namespace Engine::UI
