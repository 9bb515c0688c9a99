#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float _x, float _y) : x(_x), y(_y) {}

    constexpr Vector2 operator+(Vector2 _o) const { return {x + _o.x, y + _o.y}; }
    constexpr Vector2 operator-(Vector2 _o) const { return {x - _o.x, y - _o.y}; }
    constexpr Vector2 operator*(float _s) const { return {x * _s, y * _s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float _x, float _y, float _z) : x(_x), y(_y), z(_z) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 _o) const { return {x + _o.x, y + _o.y, z + _o.z}; }
    constexpr Vector3 operator-(Vector3 _o) const { return {x - _o.x, y - _o.y, z - _o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float _s) const { return {x * _s, y * _s, z * _s}; }
    constexpr Vector3 operator/(float _s) const { return {x / _s, y / _s, z / _s}; }
    Vector3& operator+=(Vector3 _o) { return *this = *this + _o; }
    Vector3& operator-=(Vector3 _o) { return *this = *this - _o; }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr Vector3 Scale(Vector3 _a, Vector3 _b) { return {_a.x * _b.x, _a.y * _b.y, _a.z * _b.z}; }
    static constexpr float Dot(Vector3 _a, Vector3 _b) { return _a.x * _b.x + _a.y * _b.y + _a.z * _b.z; }
    static constexpr Vector3 Cross(Vector3 _a, Vector3 _b)
    {
        return {_a.y * _b.z - _a.z * _b.y, _a.z * _b.x - _a.x * _b.z, _a.x * _b.y - _a.y * _b.x};
    }
    float magnitude() const { return std::sqrt(Dot(*this, *this)); }
    Vector3 normalized() const
    {
        const float m = magnitude();
        return m > 1e-6f ? *this / m : zero();
    }
    static float Distance(Vector3 _a, Vector3 _b) { return (_a - _b).magnitude(); }
    static Vector3 Lerp(Vector3 _a, Vector3 _b, float _t) { return _a + (_b - _a) * _t; }
    // Positions taken as vectors from the origin: the direction turns from _a's toward _b's through the angle
    // between them and the length moves from |_a| to |_b|, both linearly in _t (not clamped, so _t beyond
    // 0..1 keeps turning). Opposite directions turn about an axis perpendicular to _a; a zero vector gives
    // the straight Lerp.
    static Vector3 SlerpUnclamped(Vector3 _a, Vector3 _b, float _t);
};

// Unit quaternion rotation.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float _x, float _y, float _z, float _w) : x(_x), y(_y), z(_z), w(_w) {}

    static constexpr Quaternion identity() { return {}; }
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion operator*(Quaternion _q) const
    {
        return {w * _q.x + x * _q.w + y * _q.z - z * _q.y, w * _q.y - x * _q.z + y * _q.w + z * _q.x,
                w * _q.z + x * _q.y - y * _q.x + z * _q.w, w * _q.w - x * _q.x - y * _q.y - z * _q.z};
    }
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Vector3 operator*(Vector3 _v) const
    {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, _v) * 2.0f;
        return _v + t * w + Vector3::Cross(u, t);
    }

    // Degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(Vector3 _degrees);
    Vector3 eulerAngles() const;
};

// Whether two floats are equal up to rounding: their difference is below 1e-6 of the larger magnitude, or
// below 8 of the smallest positive float near zero.
inline bool Approximately(float _a, float _b)
{
    const float tolerance = std::max(1e-6f * std::max(std::abs(_a), std::abs(_b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(_b - _a) < tolerance;
}

} // namespace Engine
