/*
 * Pinch and wheel multiply zoom, the target, while currentZoom eases toward it and is what the rig
 * receives. Both ratios apply in the same step, each result being clamped before the next.
 */
#include "game/helpers/CameraPinchHelper.h"

#include <engine/Input.h>
#include <engine/Time.h>
#include <engine/world/CameraZoomExtension.h>

#include <algorithm>
#include <cmath>

namespace QF::Game::Helpers
{
namespace
{

// The wheel's share of this frame's zoom: 1 without a turn of the wheel or while the pointer is over the UI.
float WheelRatio()
{
    const float notches = Engine::Input::mouseScrollDelta().y;
    if (notches == 0.0f || Engine::Gestures::PointOverGui(Engine::Input::mousePosition()))
        return 1.0f;
    return std::pow(CameraPinchHelper::kWheelZoomPerNotch, notches);
}

} // namespace

float CameraPinchHelper::TryClamp(float _z) const
{
    return clamp ? std::clamp(_z, clampMin, clampMax) : _z;
}

void CameraPinchHelper::SetZoomFactor(float _current)
{
    if (Engine::CameraZoomExtension* extension = m_RigZoomExtension.Get())
        extension->SetZoomFactor(_current);
}

void CameraPinchHelper::OnLateFrame()
{
    UpdateZoom(Engine::Time::deltaTime());
}

void CameraPinchHelper::UpdateZoom(float _deltaTime)
{
    const float ratio = Engine::Gestures::GetPinchRatio(Engine::Gestures::GetFingers(Use));
    // Runs even without input, so a target or bounds changed from outside take effect on the next
    // step.
    if (clamp)
        zoom = TryClamp(zoom);
    if (ratio != 1.0f)
        zoom = TryClamp(ratio * zoom);
    if (const float wheel = WheelRatio(); wheel != 1.0f)
        zoom = TryClamp(wheel * zoom);

    // The exponential makes the easing independent of frame rate. With damping 5 and a 0.1 s
    // frame, ease is about 0.39, so 40 moves to about 43.9 toward 50.
    const float ease = damping < 0.0f ? 1.0f : std::clamp(1.0f - std::exp(-damping * _deltaTime), 0.0f, 1.0f);
    currentZoom += (zoom - currentZoom) * ease;
    SetZoomFactor(currentZoom);
}

} // namespace QF::Game::Helpers
