/*
 * Supplies the geometry for moving between controls by direction: a normalised direction, a
 * starting point on a control's edge and a control's centre. Controls without a `RectTransform`
 * fall back to their transform position.
 */
#include "engine/ui/NavigationSearch.h"

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{
namespace
{

constexpr float kZeroDirection = 1e-5f;

// The point where a ray from the rect's centre along `_direction` (local) leaves its rect.
Vector2 PointOnRectEdge(const RectTransform& _rect, Vector2 _direction)
{
    // Scales the longer component to 1 or -1, so the point lands on the border. For (0.6, 0.8) in
    // a 200 by 100 rect the offset is (75, 50). A zero direction stays at the centre.
    const float longest = std::max(std::abs(_direction.x), std::abs(_direction.y));
    if (longest > 0.0f)
        _direction = _direction * (1.0f / longest);
    const Rect rect = _rect.rect();
    return {rect.center().x + rect.width * _direction.x * 0.5f,
            rect.center().y + rect.height * _direction.y * 0.5f};
}

} // namespace

Vector3 NavigationDirection(Vector3 _direction)
{
    const float length = _direction.magnitude();
    // Very short vectors count as no direction, which also avoids dividing by nearly zero.
    return length > kZeroDirection ? _direction / length : Vector3::zero();
}

Vector3 NavigationOrigin(const Component& _control, Vector3 _direction)
{
    const auto* rect = _control.GetComponent<RectTransform>();
    if (rect == nullptr)
        return _control.transform().position();
    // The rect is axis-aligned only in local space, so the world direction is rotated back first.
    const Vector3 local = _control.transform().rotation().Inverse() * _direction;
    return rect->TransformPoint(PointOnRectEdge(*rect, {local.x, local.y}));
}

Vector3 NavigationCentre(const Component& _control)
{
    if (const auto* rect = _control.GetComponent<RectTransform>())
        return rect->TransformPoint(rect->rect().center());
    return _control.transform().position();
}

} // namespace Engine::UI
