/*
 * Converts points between world, viewport and screen space for one camera, and keeps the list of
 * enabled cameras from which main() picks. World points are first turned into the camera's own
 * axes, then divided by the half extents of the view at their depth, then scaled to pixels; the
 * reverse path undoes these steps. The z value carries the depth along the camera's forward axis
 * through every step, which is what makes the way back possible.
 */
#include "engine/world/Camera.h"

#include "CameraCanvasAdapter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Depths nearer than this are treated as this (perspective divisions at the camera plane).
constexpr float kMinDepth = 1e-6f;

std::vector<Camera*>& Enabled()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

float SafeDepth(float _depth)
{
    // Keeps the sign, so a point just behind the camera stays behind it: -1e-7 becomes -1e-6.
    return std::fabs(_depth) < kMinDepth ? std::copysign(kMinDepth, _depth) : _depth;
}

} // namespace

Camera::Camera() : m_CanvasCamera(std::make_unique<CameraCanvasAdapter>(*this)) {}

// The copy builds its own adapter, because an adapter is bound to one camera; it joins the enabled
// list only through OnEnabled.
Camera::Camera(const Camera& _other)
    : Component(_other), m_Orthographic(_other.m_Orthographic), m_OrthographicSize(_other.m_OrthographicSize),
      m_FieldOfView(_other.m_FieldOfView), m_Near(_other.m_Near), m_Far(_other.m_Far),
      m_Depth(_other.m_Depth), m_CullingMask(_other.m_CullingMask), m_ClearColor(_other.m_ClearColor),
      m_TaggedMain(_other.m_TaggedMain), m_CanvasCamera(std::make_unique<CameraCanvasAdapter>(*this))
{
}

Camera::~Camera()
{
    std::erase(Enabled(), this);
}

bool Camera::DrawsLayer(int _layer) const
{
    // The range check comes first because shifting by a negative or too large layer number is
    // undefined.
    return _layer >= 0 && _layer < Layers::kCount &&
           (m_CullingMask & (1u << static_cast<unsigned>(_layer))) != 0;
}

Camera* Camera::main()
{
    const auto& cameras = Enabled();
    // Among several tagged cameras the one enabled earliest wins; without a tagged one, the
    // earliest enabled camera does.
    auto tagged =
        std::find_if(cameras.begin(), cameras.end(), [](const Camera* _c) { return _c->taggedMain(); });
    if (tagged != cameras.end())
        return *tagged;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras()
{
    return Enabled();
}

void Camera::OnEnabled()
{
    // Erasing first keeps a camera from being listed twice and puts it at the end, so the list
    // stays in enabling order.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
}

void Camera::OnDisabled()
{
    std::erase(Enabled(), this);
}

void Camera::OnDestroyed()
{
    std::erase(Enabled(), this);
    // Canvases hold the adapter by pointer: drop it before it goes away.
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i)->GetRootGameObjects())
            for (UI::Canvas* canvas : root->GetComponentsInChildren<UI::Canvas>(true))
                if (canvas->worldCamera() == m_CanvasCamera.get())
                    canvas->SetWorldCamera(nullptr);
}

int Camera::pixelWidth() const
{
    return Screen::width();
}

int Camera::pixelHeight() const
{
    return Screen::height();
}

float Camera::aspect() const
{
    const int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Vector2 Camera::HalfExtentsAt(float _depth) const
{
    // At a field of view of 90 degrees and depth 10 the half height is 10; on a 1600 × 800 screen
    // the half width is then 20. An orthographic view ignores the depth.
    const float halfHeight =
        m_Orthographic ? m_OrthographicSize : _depth * std::tan(m_FieldOfView * 0.5f * kDegToRad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 _world) const
{
    const Transform& t = transform();
    return LocalToViewportPoint(t.rotation().Inverse() * (_world - t.position()));
}

void Camera::WorldToScreenPoints(std::span<Vector3> _points) const
{
    // Rotation and position are read once for the whole batch; each point gets the same result as
    // from WorldToScreenPoint.
    const Transform& t = transform();
    const Quaternion inverse = t.rotation().Inverse();
    const Vector3 position = t.position();
    for (Vector3& point : _points)
        point = ViewportToScreenPoint(LocalToViewportPoint(inverse * (point - position)));
}

Vector3 Camera::LocalToViewportPoint(Vector3 _local) const
{
    // A point behind a perspective camera has negative extents here, so its x and y come out
    // mirrored; callers must look at z to tell.
    const Vector2 half = HalfExtentsAt(m_Orthographic ? 1.0f : SafeDepth(_local.z));
    const float hx = half.x != 0.0f ? half.x : kMinDepth;
    const float hy = half.y != 0.0f ? half.y : kMinDepth;
    // Continuing with half extents 20 and 10, local (5, 0, 10) gives x = 0.5 + 5 / 40 = 0.625,
    // which is pixel 1000 of 1600.
    return {0.5f + _local.x / (2.0f * hx), 0.5f + _local.y / (2.0f * hy), _local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 _viewport) const
{
    // The z given must be the wanted depth: with 0, every perspective point collapses onto the
    // camera's position.
    const Vector2 half = HalfExtentsAt(_viewport.z);
    const Vector3 local{(_viewport.x - 0.5f) * 2.0f * half.x, (_viewport.y - 0.5f) * 2.0f * half.y,
                        _viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 _screen) const
{
    // At least one pixel, so a screen of size zero does not divide by zero.
    const float width = static_cast<float>(std::max(1, pixelWidth()));
    const float height = static_cast<float>(std::max(1, pixelHeight()));
    return {_screen.x / width, _screen.y / height, _screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 _viewport) const
{
    return {_viewport.x * static_cast<float>(pixelWidth()), _viewport.y * static_cast<float>(pixelHeight()),
            _viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 _world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(_world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 _screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(_screen));
}

Ray Camera::ViewportPointToRay(Vector2 _viewport) const
{
    // Rays start on the near plane, so hit distances count from there and not from the camera.
    const Vector3 onNear = ViewportToWorldPoint({_viewport.x, _viewport.y, m_Near});
    if (m_Orthographic)
        return {onNear, transform().forward()};
    // The second point lies at depth 1 or more, so a tiny near distance does not leave a direction
    // too short to normalize well.
    const Vector3 through = ViewportToWorldPoint({_viewport.x, _viewport.y, std::max(m_Near, 1.0f)});
    return {onNear, through - transform().position()};
}

Ray Camera::ScreenPointToRay(Vector2 _screen) const
{
    const Vector3 viewport = ScreenToViewportPoint({_screen.x, _screen.y, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

} // namespace Engine
