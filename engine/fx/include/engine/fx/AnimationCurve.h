#pragma once

#include <initializer_list>
#include <limits>
#include <vector>

namespace Engine
{

// A key of a curve. Tangents are slopes (value per unit of time); an infinite tangent holds the value of the
// key on its left until the next key (a stepped segment).
struct Keyframe
{
    static constexpr float kStepped = std::numeric_limits<float>::infinity();

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float _time, float _value) : time(_time), value(_value) {}
    constexpr Keyframe(float _time, float _value, float _inTangent, float _outTangent)
        : time(_time), value(_value), inTangent(_inTangent), outTangent(_outTangent)
    {
    }
    constexpr bool operator==(const Keyframe&) const = default;
};

// What a curve does before its first key or after its last one.
enum class eWrapMode
{
    Clamp,    // holds the end key's value
    Loop,     // repeats the keyed range
    PingPong, // repeats it forward then backward
};

// A keyframed curve, evaluated by cubic Hermite interpolation between neighbouring keys.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> _keys);

    // (t0, v0) to (t1, v1) on a straight line.
    static AnimationCurve Linear(float _t0, float _v0, float _t1, float _v1);
    // (t0, v0) to (t1, v1) with flat tangents (smooth start and stop).
    static AnimationCurve EaseInOut(float _t0, float _v0, float _t1, float _v1);
    // `_value` from t0 to t1.
    static AnimationCurve Constant(float _t0, float _t1, float _value);

    // Inserts in time order; a key at the time of an existing one replaces it. Returns its index.
    int AddKey(Keyframe _key);
    void RemoveKey(int _index);
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    int length() const { return static_cast<int>(m_Keys.size()); }

    eWrapMode preWrapMode = eWrapMode::Clamp;
    eWrapMode postWrapMode = eWrapMode::Clamp;

    // 0 for a curve without keys.
    float Evaluate(float _time) const;

private:
    float WrapTime(float _time) const;

    std::vector<Keyframe> m_Keys; // sorted by time
};

} // namespace Engine
