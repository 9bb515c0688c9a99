/*
 * Accepts a screen point for raycasts only when it falls inside this object's own rectangle, seen
 * through the given camera.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine::UI
{

bool RectMask2D::IsRaycastLocationValid(Vector2 _screenPoint, const ICanvasCamera* _camera) const
{
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), _screenPoint, _camera);
}

} // namespace Engine::UI
