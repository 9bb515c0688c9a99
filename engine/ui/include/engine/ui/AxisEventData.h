#pragma once

#include "engine/Math.h"
#include "engine/ui/BaseEventData.h"

namespace Engine::UI
{

enum class eMoveDirection
{
    Left,
    Up,
    Right,
    Down,
    None,
};

// A navigation move (arrow keys): the raw vector and the dominant direction.
class AxisEventData : public BaseEventData
{
public:
    using BaseEventData::BaseEventData;

    Vector2 moveVector;
    eMoveDirection moveDir = eMoveDirection::None;

    // The dominant axis of (_x, _y) beyond a dead zone; None inside it.
    static eMoveDirection DetermineMoveDirection(float _x, float _y, float _deadZone = 0.6f);
};

} // namespace Engine::UI
