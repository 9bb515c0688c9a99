#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine::UI
{

class BaseRaycaster;

// One hit of a pointer ray cast. Results of every raycaster are sorted topmost first.
struct RaycastResult
{
    Handle<GameObject> gameObject;
    Handle<BaseRaycaster> module;
    float distance = 0.0f; // along the ray, world units (0 for screen canvases)
    int index = 0;         // position in the sorted list of the cast
    int depth = 0;         // paint depth inside its canvas: higher is drawn later, so on top
    int sortingLayer = 0;
    int sortingOrder = 0; // of the canvas that draws the hit
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition; // pixels, bottom-left origin
    int displayIndex = 0;

    bool isValid() const;
    void Clear() { *this = RaycastResult{}; }
};

} // namespace Engine::UI
