/*
 * Holds mouse, touch and key state in static members and answers queries from it. The setters
 * record events and BeginFrame drops what lasts a single frame, so BeginFrame has to run before
 * the new frame's events are fed in; run after them, it would wipe their presses before a query
 * could see them.
 */
#include "engine/Input.h"

#include <algorithm>

namespace Engine
{
namespace
{
bool InRange(int _button, int _count)
{
    return _button >= 0 && _button < _count;
}
} // namespace

bool Input::GetMouseButton(int _button)
{
    return InRange(_button, kButtons) && s_Buttons[_button];
}
bool Input::GetMouseButtonDown(int _button)
{
    return InRange(_button, kButtons) && s_ButtonsDown[_button];
}
bool Input::GetMouseButtonUp(int _button)
{
    return InRange(_button, kButtons) && s_ButtonsUp[_button];
}

Touch Input::GetTouch(int _index)
{
    if (_index < 0 || _index >= touchCount())
        return {};
    return s_Touches[static_cast<std::size_t>(_index)];
}

bool Input::GetKey(int _key)
{
    return std::find(s_Keys.begin(), s_Keys.end(), _key) != s_Keys.end();
}
bool Input::GetKeyDown(int _key)
{
    return std::find(s_KeysDown.begin(), s_KeysDown.end(), _key) != s_KeysDown.end();
}

void Input::BeginFrame()
{
    std::fill(std::begin(s_ButtonsDown), std::end(s_ButtonsDown), false);
    std::fill(std::begin(s_ButtonsUp), std::end(s_ButtonsUp), false);
    s_MouseScrollDelta = {};
    s_KeysDown.clear();
    s_Text.clear();
    // An ended touch stays visible for the rest of its frame and is removed here, at the start of
    // the next.
    std::erase_if(s_Touches, [](const Touch& _t)
                  { return _t.phase == eTouchPhase::Ended || _t.phase == eTouchPhase::Canceled; });
    for (auto& touch : s_Touches)
    {
        touch.phase = eTouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

void Input::SetMouseButton(int _button, bool _down)
{
    // Repeating the current state is not an edge. A press and a release within one frame leave
    // s_Buttons false but both the down and the up flag true.
    if (!InRange(_button, kButtons) || s_Buttons[_button] == _down)
        return;
    s_Buttons[_button] = _down;
    (_down ? s_ButtonsDown : s_ButtonsUp)[_button] = true;
}

void Input::SetTouch(Touch _touch)
{
    auto it = std::find_if(s_Touches.begin(), s_Touches.end(),
                           [&](const Touch& _t) { return _t.fingerId == _touch.fingerId; });
    if (it == s_Touches.end())
        s_Touches.push_back(_touch);
    else
        *it = _touch;
}

void Input::SetKey(int _key, bool _down)
{
    const bool held = GetKey(_key);
    // Further downs of a held key are dropped, so s_Keys holds a key once and GetKeyDown reports
    // only the first press.
    if (_down && !held)
    {
        s_Keys.push_back(_key);
        s_KeysDown.push_back(_key);
    }
    else if (!_down && held)
    {
        std::erase(s_Keys, _key);
    }
}

void Input::Reset()
{
    BeginFrame();
    // Cleared directly and not through SetMouseButton, so held buttons report no release.
    std::fill(std::begin(s_Buttons), std::end(s_Buttons), false);
    s_Touches.clear();
    s_Keys.clear();
    s_MousePosition = {};
}

} // namespace Engine
