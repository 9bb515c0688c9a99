#pragma once

#include <engine/Math.h>

namespace QF::Core::UI::Components::Layout
{

// Axis 0 is horizontal (x, width), axis 1 vertical (y, height).
inline float Along(Engine::Vector2 _value, int _axis)
{
    return _axis == 0 ? _value.x : _value.y;
}

inline void SetAlong(Engine::Vector2& _value, int _axis, float _component)
{
    (_axis == 0 ? _value.x : _value.y) = _component;
}

} // namespace QF::Core::UI::Components::Layout
