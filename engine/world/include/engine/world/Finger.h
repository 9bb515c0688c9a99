#pragma once

#include "engine/Math.h"

namespace Engine
{

class Camera;

// One finger on the screen as the gesture layer tracks it (screen pixels, bottom-left origin, y up). A
// finger is listed from the frame it goes down to the frame it comes up; then it is dropped.
class Finger
{
public:
    // Touch finger id; the desktop's left mouse button is finger 0.
    int index = 0;
    Vector2 startScreenPosition;
    Vector2 lastScreenPosition; // at the previous frame (the same as screenPosition on the down frame)
    Vector2 screenPosition;
    // Held this frame, and at the previous frame.
    bool set = false;
    bool lastSet = false;
    bool startedOverGui = false;
    bool isOverGui = false;
    // Unscaled seconds since it went down.
    float age = 0.0f;

    bool down() const { return set && !lastSet; }
    bool up() const { return !set && lastSet; }
    Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
    // Straight-line distance from where it went down.
    float travel() const { return (screenPosition - startScreenPosition).magnitude(); }
};

} // namespace Engine
