#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace Engine
{

enum class eTouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;      // pixels, bottom-left origin, y up
    Vector2 deltaPosition; // since the previous frame
    eTouchPhase phase = eTouchPhase::Began;
};

// Raw input of the current frame. Backends write it during the input phase; positions use a bottom-left
// origin with y up (window backends flip their top-left coordinates).
class Input
{
public:
    static Vector2 mousePosition() { return s_MousePosition; }
    // Wheel movement of this frame (y up = away from the user), in wheel notches.
    static Vector2 mouseScrollDelta() { return s_MouseScrollDelta; }
    static bool GetMouseButton(int _button);
    static bool GetMouseButtonDown(int _button);
    static bool GetMouseButtonUp(int _button);

    static int touchCount() { return static_cast<int>(s_Touches.size()); }
    static Touch GetTouch(int _index);

    // Keys by the backend's key code.
    static bool GetKey(int _key);
    static bool GetKeyDown(int _key);
    // Text typed this frame.
    static const std::string& inputString() { return s_Text; }

    // ---- backend side
    // Starts a frame: clears the per-frame edges and the wheel, ages touches (Ended/Canceled removed, Began →
    // Stationary).
    static void BeginFrame();
    static void SetMousePosition(Vector2 _position) { s_MousePosition = _position; }
    static void SetMouseButton(int _button, bool _down);
    // Adds to this frame's wheel movement.
    static void AddMouseScrollDelta(Vector2 _delta) { s_MouseScrollDelta = s_MouseScrollDelta + _delta; }
    static void SetTouch(Touch _touch);
    static void SetKey(int _key, bool _down);
    static void AddText(const std::string& _text) { s_Text += _text; }
    static void Reset();

private:
    static constexpr int kButtons = 3;
    static inline Vector2 s_MousePosition;
    static inline Vector2 s_MouseScrollDelta;
    static inline bool s_Buttons[kButtons] = {};
    static inline bool s_ButtonsDown[kButtons] = {};
    static inline bool s_ButtonsUp[kButtons] = {};
    static inline std::vector<Touch> s_Touches;
    static inline std::vector<int> s_Keys;
    static inline std::vector<int> s_KeysDown;
    static inline std::string s_Text;
};

// A screen area in pixels, bottom-left origin.
struct ScreenArea
{
    float x = 0, y = 0, width = 0, height = 0;
};

// The screen (or window) the game draws to, in pixels.
class Screen
{
public:
    static int width() { return s_Width; }
    static int height() { return s_Height; }
    static float dpi() { return s_Dpi; }
    // The part of the screen clear of notches and rounded corners: the whole screen unless a device (or a
    // test) set one.
    static ScreenArea safeArea()
    {
        return s_HasSafeArea ? s_SafeArea
                             : ScreenArea{0, 0, static_cast<float>(s_Width), static_cast<float>(s_Height)};
    }
    static void SetSize(int _width, int _height)
    {
        s_Width = _width;
        s_Height = _height;
    }
    static void SetDpi(float _dpi) { s_Dpi = _dpi; }
    static void SetSafeArea(ScreenArea _area)
    {
        s_SafeArea = _area;
        s_HasSafeArea = true;
    }
    static void ClearSafeArea() { s_HasSafeArea = false; }

private:
    static inline int s_Width = 540;
    static inline int s_Height = 960;
    static inline float s_Dpi = 160.0f;
    static inline ScreenArea s_SafeArea;
    static inline bool s_HasSafeArea = false;
};

} // namespace Engine
