/*
 * Maps pointer positions to a display through RelativeMouseAtScaled, which reports display 0 for
 * every position and leaves x and y unchanged.
 */
#include "core/ui/Utilities/UIMultipleDisplayUtilities.h"

#include <engine/ui/PointerEventData.h>

namespace QF::UI::Core::Utilities
{
namespace
{

constexpr int kMainDisplay = 0;

} // namespace

bool UIMultipleDisplayUtilities::GetRelativeMousePositionForDrag(
    const Engine::UI::PointerEventData& _eventData, Engine::Vector2& _position)
{
    const int pressDisplay = _eventData.pointerPressRaycast.displayIndex;
    const Engine::Vector3 relative = RelativeMouseAtScaled(_eventData.position);
    // The index travels as a float in z, hence the cast. A press that began on a display other
    // than 0 ends here, with `_position` left unwritten, so callers must check the result before
    // they use it.
    if (static_cast<int>(relative.z) != pressDisplay)
        return false;
    _position = pressDisplay != kMainDisplay ? Engine::Vector2{relative.x, relative.y} : _eventData.position;
    return true;
}

Engine::Vector3 UIMultipleDisplayUtilities::RelativeMouseAtScaled(Engine::Vector2 _position)
{
    return {_position.x, _position.y, static_cast<float>(kMainDisplay)};
}

Engine::Vector2
UIMultipleDisplayUtilities::GetRelativeMousePositionForRaycast(const Engine::UI::PointerEventData& _eventData)
{
    const Engine::Vector3 relative = RelativeMouseAtScaled(_eventData.position);
    if (relative.x == 0.0f && relative.y == 0.0f && relative.z == 0.0f)
        return _eventData.position;
    return {relative.x, relative.y};
}

} // namespace QF::UI::Core::Utilities
