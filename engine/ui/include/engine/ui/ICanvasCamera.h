#pragma once

#include "engine/Math.h"

#include <span>

namespace Engine::UI
{

struct Ray
{
    Vector3 origin;
    Vector3 direction; // unit length
};

// What the canvas layer needs of a camera: screen pixels (bottom-left origin) ↔ world.
class ICanvasCamera
{
public:
    virtual ~ICanvasCamera() = default;
    // x,y in screen pixels; z = distance in front of the camera along its forward axis.
    virtual Vector3 WorldToScreenPoint(Vector3 _world) const = 0;
    // WorldToScreenPoint of every point, in place (cameras that read their placement once for all of them
    // override it, with the same results).
    virtual void WorldToScreenPoints(std::span<Vector3> _points) const
    {
        for (Vector3& point : _points)
            point = WorldToScreenPoint(point);
    }
    virtual Ray ScreenPointToRay(Vector2 _screen) const = 0;
    virtual Vector3 position() const = 0;
    virtual Quaternion rotation() const = 0;
};

// An orthographic camera over the current Screen: `orthographicSize` is half the view height in world units.
class OrthographicCanvasCamera final : public ICanvasCamera
{
public:
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    float orthographicSize = 5.0f;

    Vector3 WorldToScreenPoint(Vector3 _world) const override;
    Ray ScreenPointToRay(Vector2 _screen) const override;
    Vector3 position() const override { return cameraPosition; }
    Quaternion rotation() const override { return cameraRotation; }

private:
    float PixelsPerUnit() const;
};

} // namespace Engine::UI
