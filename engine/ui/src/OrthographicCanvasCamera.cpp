/*
 * Converts between world and screen positions for a camera without perspective; both conversions
 * use the same scale and screen centre, so they mirror each other.
 */
#include "engine/ui/ICanvasCamera.h"

#include "engine/Input.h"

namespace Engine::UI
{

float OrthographicCanvasCamera::PixelsPerUnit() const
{
    // `orthographicSize` is half the visible height: 1080 pixels at size 5 gives 108 per unit.
    return orthographicSize > 0.0f ? static_cast<float>(Screen::height()) / (2.0f * orthographicSize) : 1.0f;
}

Vector3 OrthographicCanvasCamera::WorldToScreenPoint(Vector3 _world) const
{
    const Vector3 local = cameraRotation.Inverse() * (_world - cameraPosition);
    const float ppu = PixelsPerUnit();
    // The z value is the distance along the camera's view direction, in world units.
    return {static_cast<float>(Screen::width()) * 0.5f + local.x * ppu,
            static_cast<float>(Screen::height()) * 0.5f + local.y * ppu, local.z};
}

Ray OrthographicCanvasCamera::ScreenPointToRay(Vector2 _screen) const
{
    const float ppu = PixelsPerUnit();
    const Vector3 local{(_screen.x - static_cast<float>(Screen::width()) * 0.5f) / ppu,
                        (_screen.y - static_cast<float>(Screen::height()) * 0.5f) / ppu, 0.0f};
    // Rays are parallel; only their origin on the camera plane varies.
    return {cameraPosition + cameraRotation * local, cameraRotation * Vector3::forward()};
}

} // namespace Engine::UI
