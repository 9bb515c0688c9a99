/*
 * Interpolates between vectors along an arc and converts between Euler angles in degrees and
 * quaternions. Euler and eulerAngles are a pair: the formulas of the second hold only for the y *
 * x * z product of the first, so the two must change together.
 */
#include "engine/Math.h"

#include <numbers>

namespace Engine
{
namespace
{
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Quaternion AxisAngle(Vector3 _axis, float _radians)
{
    const float s = std::sin(_radians * 0.5f);
    return {_axis.x * s, _axis.y * s, _axis.z * s, std::cos(_radians * 0.5f)};
}

float Wrap360(float _degrees)
{
    // fmod keeps the sign of its input: -90 stays -90 and then becomes 270, while 450 becomes 90.
    float d = std::fmod(_degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}
} // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 _a, Vector3 _b, float _t)
{
    constexpr float kTiny = 1e-6f;
    const float lengthA = _a.magnitude();
    const float lengthB = _b.magnitude();
    // A vector this short has no usable direction to divide out.
    if (lengthA < kTiny || lengthB < kTiny)
        return Lerp(_a, _b, _t);
    const Vector3 from = _a / lengthA;
    const Vector3 to = _b / lengthB;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float cosAngle = std::clamp(Dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // The unit vector perpendicular to `from` in the plane of the turn.
    Vector3 across = to - from * cosAngle;
    // The vectors are almost parallel or opposite, so `across` is too short to normalize.
    if (across.magnitude() < kTiny)
    {
        if (cosAngle > 0.0f)
            return from * (lengthA + (lengthB - lengthA) * _t);
        // Opposite directions: any perpendicular axis will do; build one from an axis not parallel to `from`.
        const Vector3 helper = std::abs(from.x) < 0.9f ? right() : up();
        // With `from` = (1, 0, 0) the helper is up: the inner cross gives (0, 0, 1) and the outer
        // (0, 1, 0), so the turn to (-1, 0, 0) passes through up.
        across = Cross(Cross(from, helper), from);
    }
    across = across.normalized();
    const float turned = angle * _t;
    const Vector3 direction = from * std::cos(turned) + across * std::sin(turned);
    // The length is blended linearly, apart from the direction: lengths 2 and 4 at _t = 0.5 give
    // 3.
    return direction * (lengthA + (lengthB - lengthA) * _t);
}

Quaternion Quaternion::Euler(Vector3 _degrees)
{
    const Quaternion qx = AxisAngle(Vector3::right(), _degrees.x * kDegToRad);
    const Quaternion qy = AxisAngle(Vector3::up(), _degrees.y * kDegToRad);
    const Quaternion qz = AxisAngle(Vector3::forward(), _degrees.z * kDegToRad);
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler(): rotation y * x * z.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    // Rounding can take sinX past 1, where asin returns NaN; the angle is then held at 90 degrees
    // with the sign of sinX.
    if (std::fabs(sinX) >= 1.0f)
        ex = std::copysign(std::numbers::pi_v<float> / 2.0f, sinX);
    else
        ex = std::asin(sinX);
    const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

} // namespace Engine
