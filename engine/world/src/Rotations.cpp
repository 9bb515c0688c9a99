/*
 * Builds, blends and measures rotations as quaternions, and turns times into blend shares.
 * LookRotation makes three perpendicular axes and hands them to FromBasis, while Slerp and Angle
 * rest on the four-part dot product, which for unit quaternions is the cosine of half the angle
 * between them. EaseInOut and DampingFactor are plain scalar curves whose results serve as the
 * share of a gap to cover. The functions keep no state, so they can be called in any order.
 */
#include "engine/world/Rotations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Below this length a direction counts as zero.
constexpr float kTinyLength = 1e-6f;
// Above this |cos| two rotations are close enough to interpolate linearly.
constexpr float kNearlySame = 0.9995f;
// ln(100): 99 % of a gap closes within the damping time.
constexpr float kLn100 = 4.60517019f;

float Dot(Quaternion _a, Quaternion _b)
{
    return _a.x * _b.x + _a.y * _b.y + _a.z * _b.z + _a.w * _b.w;
}

Quaternion Normalized(Quaternion _q)
{
    // A length near zero carries no direction to divide out, so it gives the identity and no
    // division by zero happens.
    const float length = std::sqrt(Dot(_q, _q));
    if (length < kTinyLength)
        return Quaternion::identity();
    return {_q.x / length, _q.y / length, _q.z / length, _q.w / length};
}

// Rotation with the given orthonormal basis as its columns.
Quaternion FromBasis(Vector3 _x, Vector3 _y, Vector3 _z)
{
    // For a rotation the trace equals 4w² − 1, so a positive trace means w is large enough to
    // divide by. The other branches instead start from the largest of x, y and z, which keeps s
    // well away from zero. The identity has trace 3, so s = 4 and w = 0.25 · 4 = 1.
    const float trace = _x.x + _y.y + _z.z;
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Normalized({(_y.z - _z.y) / s, (_z.x - _x.z) / s, (_x.y - _y.x) / s, 0.25f * s});
    }
    if (_x.x > _y.y && _x.x > _z.z)
    {
        const float s = std::sqrt(1.0f + _x.x - _y.y - _z.z) * 2.0f;
        return Normalized({0.25f * s, (_y.x + _x.y) / s, (_z.x + _x.z) / s, (_y.z - _z.y) / s});
    }
    if (_y.y > _z.z)
    {
        const float s = std::sqrt(1.0f + _y.y - _x.x - _z.z) * 2.0f;
        return Normalized({(_y.x + _x.y) / s, 0.25f * s, (_z.y + _y.z) / s, (_z.x - _x.z) / s});
    }
    const float s = std::sqrt(1.0f + _z.z - _x.x - _y.y) * 2.0f;
    return Normalized({(_z.x + _x.z) / s, (_z.y + _y.z) / s, 0.25f * s, (_x.y - _y.x) / s});
}

} // namespace

Quaternion LookRotation(Vector3 _forward, Vector3 _up)
{
    const Vector3 z = _forward.normalized();
    if (z.magnitude() < kTinyLength)
        return Quaternion::identity();
    Vector3 x = Vector3::Cross(_up, z);
    if (x.magnitude() < kTinyLength)
    {
        // Looking along the up hint: world forward stands in for it (world right when that is parallel too).
        x = Vector3::Cross(std::fabs(z.z) < 0.9f ? Vector3::forward() : Vector3::right(), z);
    }
    x = x.normalized();
    // Both inputs are unit length and perpendicular, so y needs no normalizing. The order z, x
    // sets the handedness FromBasis expects.
    const Vector3 y = Vector3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quaternion Slerp(Quaternion _from, Quaternion _to, float _t)
{
    const float t = std::clamp(_t, 0.0f, 1.0f);
    float cosTheta = Dot(_from, _to);
    if (cosTheta < 0.0f)
    {
        // A quaternion and its negation are the same rotation. Flipping one when the cosine is
        // negative makes the blend take the shorter way round.
        _to = {-_to.x, -_to.y, -_to.z, -_to.w};
        cosTheta = -cosTheta;
    }
    // Near-equal rotations would make sinTheta almost zero in the divisions below, so they are
    // blended in a straight line and normalized.
    if (cosTheta > kNearlySame)
        return Normalized({_from.x + (_to.x - _from.x) * t, _from.y + (_to.y - _from.y) * t,
                           _from.z + (_to.z - _from.z) * t, _from.w + (_to.w - _from.w) * t});
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float a = std::sin((1.0f - t) * theta) / sinTheta;
    const float b = std::sin(t * theta) / sinTheta;
    return Normalized(
        {_from.x * a + _to.x * b, _from.y * a + _to.y * b, _from.z * a + _to.z * b, _from.w * a + _to.w * b});
}

Quaternion AngleAxis(float _degrees, Vector3 _axis)
{
    const Vector3 axis = _axis.normalized();
    const float half = _degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

float Angle(Quaternion _a, Quaternion _b)
{
    // The absolute value treats q and −q as equal. The cap at 1 keeps rounding from pushing acos
    // out of its domain. A quarter turn against the identity gives 0.7071, hence 2 · 45 = 90
    // degrees.
    const float cosHalf = std::min(1.0f, std::fabs(Dot(Normalized(_a), Normalized(_b))));
    return 2.0f * std::acos(cosHalf) * kRadToDeg;
}

float EaseInOut(float _t)
{
    const float t = std::clamp(_t, 0.0f, 1.0f);
    // The slope is zero at both ends: 0.25 gives 0.0625 · 2.5 = 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

float DampingFactor(float _seconds, float _deltaTime)
{
    if (_seconds <= 0.0f)
        return 1.0f;
    // The remainder shrinks exponentially, so the frame rate does not change the outcome: one step
    // of the full time leaves 0.01 of the gap, two half steps leave 0.1 · 0.1.
    return 1.0f - std::exp(-kLn100 * std::max(0.0f, _deltaTime) / _seconds);
}

} // namespace Engine
