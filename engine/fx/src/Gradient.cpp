/*
 * Keeps colour keys sorted by time, with one key per time, so that Evaluate() can find the two
 * neighbours of a time by binary search and blend them.
 */
#include "engine/fx/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

Gradient::Gradient(std::initializer_list<GradientColorKey> _keys)
{
    for (const GradientColorKey& key : _keys)
        SetKey(key);
}

void Gradient::SetKey(GradientColorKey _key)
{
    // NaN becomes 0, since it would break the sort order.
    _key.time = std::isnan(_key.time) ? 0.0f : std::clamp(_key.time, 0.0f, 1.0f);
    const auto at = std::ranges::lower_bound(m_Keys, _key.time, {}, &GradientColorKey::time);
    if (at != m_Keys.end() && at->time == _key.time)
        *at = _key;
    else
        m_Keys.insert(at, _key);
}

UI::Color Gradient::Evaluate(float _time) const
{
    if (m_Keys.empty())
        return {};
    const float t = std::isnan(_time) ? 0.0f : std::clamp(_time, 0.0f, 1.0f);
    const auto after = std::ranges::upper_bound(m_Keys, t, {}, &GradientColorKey::time);
    if (after == m_Keys.begin())
        return m_Keys.front().color;
    if (after == m_Keys.end())
        return m_Keys.back().color;
    const GradientColorKey& from = *(after - 1);
    // Unique times keep the divisor above zero. Between keys at 0.2 and 0.6, time 0.3 blends by
    // 0.25.
    return UI::Color::Lerp(from.color, after->color, (t - from.time) / (after->time - from.time));
}

} // namespace Engine
