#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/world/Ray.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{

namespace UI
{
class ICanvasCamera;
}

// A view into the world over the whole screen (Engine::Screen, pixels, bottom-left origin, y up).
//
// The camera looks along its transform's forward (+z) with +x right and +y up. View depth is the distance
// in front of the camera along forward: WorldToScreenPoint returns it as z, ScreenToWorldPoint and
// ViewportToWorldPoint take it as z. Viewport points run 0..1 from the bottom-left corner.
// Rays start on the near plane; perspective rays spread from the camera position, orthographic rays are
// parallel to forward.
class Camera : public Component
{
public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    Camera();
    Camera(const Camera& _other);
    ~Camera() override;

    // ---- projection
    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool _orthographic) { m_Orthographic = _orthographic; }
    // Half the view height in world units (orthographic).
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float _size) { m_OrthographicSize = _size; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float _degrees) { m_FieldOfView = _degrees; }
    float nearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float _near) { m_Near = _near; }
    float farClipPlane() const { return m_Far; }
    void SetFarClipPlane(float _far) { m_Far = _far; }

    // ---- drawing
    // Cameras draw in increasing depth order; a higher depth is drawn later (on top).
    float depth() const { return m_Depth; }
    void SetDepth(float _depth) { m_Depth = _depth; }
    // Bit i set: objects on layer i are drawn (and hit by this camera's physics raycaster).
    std::uint32_t cullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t _mask) { m_CullingMask = _mask; }
    bool DrawsLayer(int _layer) const;
    UI::Color clearColor() const { return m_ClearColor; }
    void SetClearColor(UI::Color _color) { m_ClearColor = _color; }

    // ---- main camera
    // The main tag: main() prefers a tagged camera.
    bool taggedMain() const { return m_TaggedMain; }
    void SetTaggedMain(bool _main) { m_TaggedMain = _main; }
    // The first enabled camera tagged main, else the first enabled camera (enable order), else nullptr.
    static Camera* main();
    // Active and enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // ---- screen
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height (1 for an empty screen).
    float aspect() const;

    // ---- conversions
    Ray ScreenPointToRay(Vector2 _screen) const;
    Ray ViewportPointToRay(Vector2 _viewport) const;
    // x,y in pixels; z = view depth (negative behind the camera).
    Vector3 WorldToScreenPoint(Vector3 _world) const;
    // WorldToScreenPoint of every point, in place, with the placement read once.
    void WorldToScreenPoints(std::span<Vector3> _points) const;
    // x,y in pixels; z = view depth.
    Vector3 ScreenToWorldPoint(Vector3 _screen) const;
    // x,y in 0..1 over the screen; z = view depth.
    Vector3 WorldToViewportPoint(Vector3 _world) const;
    Vector3 ViewportToWorldPoint(Vector3 _viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 _screen) const;
    Vector3 ViewportToScreenPoint(Vector3 _viewport) const;

    // This camera as the UI layer sees it (Canvas::SetWorldCamera for camera and world canvases). Canvases
    // still pointing at it are cleared when the camera is destroyed.
    UI::ICanvasCamera& canvasCamera() const { return *m_CanvasCamera; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // Half extents of the view at `_depth` (world units).
    Vector2 HalfExtentsAt(float _depth) const;
    // A point in the camera's local space to the viewport.
    Vector3 LocalToViewportPoint(Vector3 _local) const;

    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    float m_Depth = 0.0f;
    std::uint32_t m_CullingMask = kEverything;
    UI::Color m_ClearColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool m_TaggedMain = false;
    std::unique_ptr<UI::ICanvasCamera> m_CanvasCamera;
};

} // namespace Engine
