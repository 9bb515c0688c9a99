#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine::UI
{

class ICanvasCamera;

enum class eInputButton
{
    Left,
    Right,
    Middle,
};

// One pointer (a mouse button or a finger) as the input module tracks it from frame to frame.
// Positions are screen pixels with a bottom-left origin, y up.
class PointerEventData : public BaseEventData
{
public:
    // Mouse buttons use negative ids; touches use their finger id.
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    using BaseEventData::BaseEventData;

    int pointerId = kMouseLeftId;
    eInputButton button = eInputButton::Left;

    Vector2 position;
    Vector2 delta;         // since the previous frame
    Vector2 pressPosition; // where the current press began
    Vector2 scrollDelta;   // wheel movement this frame

    // The object the pointer is over (entered) and every object that received an enter for it.
    Handle<GameObject> pointerEnter;
    std::vector<Handle<GameObject>> hovered;
    // The object that received the pointer-down (or, without one, the click handler under the press).
    Handle<GameObject> pointerPress;
    // The previous press target (double clicks).
    Handle<GameObject> lastPress;
    // The object hit at the press, whether or not it handles anything.
    Handle<GameObject> rawPointerPress;
    // The click handler found at the press.
    Handle<GameObject> pointerClick;
    // The drag handler found at the press.
    Handle<GameObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    int clickCount = 0;
    double clickTime = 0.0; // unscaled seconds of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int displayIndex = 0;

    // Cameras of the raycasters that produced the press hit and the current hit (nullptr for overlays).
    const ICanvasCamera* pressEventCamera() const;
    const ICanvasCamera* enterEventCamera() const;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
};

} // namespace Engine::UI
