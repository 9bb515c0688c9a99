#pragma once

#include <engine/Math.h>

namespace Engine::UI
{
class PointerEventData;
}

namespace QF::UI::Core::Utilities
{

// Pointer positions relative to the display they are on. The game runs on one display, whose rendering
// size is the screen size, so the mapping keeps a position as it is.
class UIMultipleDisplayUtilities
{
public:
    UIMultipleDisplayUtilities() = delete;

    // False when the pointer is no longer on the display on which the press began; else the pointer
    // position relative to that display.
    static bool GetRelativeMousePositionForDrag(const Engine::UI::PointerEventData& _eventData,
                                                Engine::Vector2& _position);
    // x, y: the position relative to its display; z: the display index.
    static Engine::Vector3 RelativeMouseAtScaled(Engine::Vector2 _position);
    // The display-relative position, or the raw one when the mapping gives zero.
    static Engine::Vector2 GetRelativeMousePositionForRaycast(const Engine::UI::PointerEventData& _eventData);
};

} // namespace QF::UI::Core::Utilities
