#pragma once

#include "engine/ui/DrawList.h"

namespace Engine::UI
{

class ICanvasCamera;
class RectTransform;
enum class eAxis;

// Screen points (pixels, bottom-left origin) against rect transforms. `_camera` is nullptr for overlay
// canvases (screen pixels are world units) and the canvas camera for camera and world canvases.
class RectTransformUtility
{
public:
    static bool RectangleContainsScreenPoint(const RectTransform& _rect, Vector2 _screenPoint,
                                             const ICanvasCamera* _camera);
    // False when the screen ray does not meet the rect's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& _rect, Vector2 _screenPoint,
                                                   const ICanvasCamera* _camera, Vector3& _world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& _rect, Vector2 _screenPoint,
                                                   const ICanvasCamera* _camera, Vector2& _local);
    static Vector2 WorldToScreenPoint(const ICanvasCamera* _camera, Vector3 _world);
    // Screen-space bounds of the rect's world corners.
    static Rect ScreenRect(const RectTransform& _rect, const ICanvasCamera* _camera);

    // Mirrors the layout along an axis: the pivot always; anchors and anchored position too unless
    // `_keepPositioning`. `_recursive` mirrors the children first (their positioning included).
    static void FlipLayoutOnAxis(RectTransform& _rect, eAxis _axis, bool _keepPositioning, bool _recursive);
    // Swaps x and y of pivot and size delta; of anchors and anchored position too unless `_keepPositioning`.
    static void FlipLayoutAxes(RectTransform& _rect, bool _keepPositioning, bool _recursive);
};

} // namespace Engine::UI
