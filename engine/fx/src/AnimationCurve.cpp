/*
 * Evaluates a keyed curve by cubic Hermite interpolation. AddKey keeps the keys sorted by time
 * with no two at the same time, and Evaluate relies on that order for its binary search. A time
 * outside the keys is first brought into their range by WrapTime, then the two surrounding keys
 * supply the values and tangents.
 */
#include "engine/fx/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> _keys)
{
    for (const Keyframe& key : _keys)
        AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float _t0, float _v0, float _t1, float _v1)
{
    // Equal times give slope 0 instead of a division by zero; AddKey then keeps just the second
    // key.
    const float slope = _t1 != _t0 ? (_v1 - _v0) / (_t1 - _t0) : 0.0f;
    return AnimationCurve{{_t0, _v0, 0.0f, slope}, {_t1, _v1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float _t0, float _v0, float _t1, float _v1)
{
    return AnimationCurve{{_t0, _v0}, {_t1, _v1}};
}

AnimationCurve AnimationCurve::Constant(float _t0, float _t1, float _value)
{
    return AnimationCurve{{_t0, _value}, {_t1, _value}};
}

int AnimationCurve::AddKey(Keyframe _key)
{
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), _key.time,
                                     [](const Keyframe& _k, float _time) { return _k.time < _time; });
    const auto index = at - m_Keys.begin();
    if (at != m_Keys.end() && at->time == _key.time)
        *at = _key;
    else
        m_Keys.insert(at, _key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int _index)
{
    if (_index >= 0 && _index < length())
        m_Keys.erase(m_Keys.begin() + _index);
}

float AnimationCurve::WrapTime(float _time) const
{
    const float start = m_Keys.front().time;
    const float end = m_Keys.back().time;
    const float span = end - start;
    const bool before = _time < start;
    // A zero span has to leave here, since fmod by zero below would give NaN.
    if ((!before && _time <= end) || span <= 0.0f)
        return std::clamp(_time, start, end);
    switch (before ? preWrapMode : postWrapMode)
    {
    case eWrapMode::Clamp:
        return before ? start : end;
    case eWrapMode::Loop:
    {
        // fmod keeps the sign of its first argument, so a time before the start needs one span
        // added: with keys at 0 and 2, -0.5 becomes 1.5.
        float offset = std::fmod(_time - start, span);
        if (offset < 0.0f)
            offset += span;
        return start + offset;
    }
    case eWrapMode::PingPong:
    {
        float offset = std::fmod(_time - start, 2.0f * span);
        if (offset < 0.0f)
            offset += 2.0f * span;
        // The second half of the double span runs backward: with keys at 0 and 2, time 3 has
        // offset 3 and maps to 2 - (3 - 2) = 1.
        return offset <= span ? start + offset : end - (offset - span);
    }
    }
    return std::clamp(_time, start, end);
}

float AnimationCurve::Evaluate(float _time) const
{
    if (m_Keys.empty())
        return 0.0f;
    if (m_Keys.size() == 1)
        return m_Keys.front().value;
    const float t = WrapTime(_time);
    // The segment whose right key is the first one after t (the last segment at the end).
    auto right = std::upper_bound(m_Keys.begin(), m_Keys.end(), t,
                                  [](float _x, const Keyframe& _k) { return _x < _k.time; });
    if (right == m_Keys.end())
        --right;
    if (right == m_Keys.begin())
        ++right;
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f)
        return k1.value;
    // A non-finite tangent makes the segment a step: the left value holds until the right key's
    // time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent))
        return t < k1.time ? k0.value : k1.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 segment.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Engine
