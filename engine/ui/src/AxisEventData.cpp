/*
 * Reduces a two-axis input vector to one of four move directions, or to None inside the dead zone.
 */
#include "engine/ui/AxisEventData.h"

#include <cmath>

namespace Engine::UI
{

eMoveDirection AxisEventData::DetermineMoveDirection(float _x, float _y, float _deadZone)
{
    if (_x * _x + _y * _y < _deadZone * _deadZone)
        return eMoveDirection::None;
    // A tie goes to the vertical axis: (0.5, 0.5) outside the dead zone gives Up.
    if (std::abs(_x) > std::abs(_y))
        return _x > 0.0f ? eMoveDirection::Right : eMoveDirection::Left;
    return _y > 0.0f ? eMoveDirection::Up : eMoveDirection::Down;
}

} // namespace Engine::UI
