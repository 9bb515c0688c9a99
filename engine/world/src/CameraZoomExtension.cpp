/*
 * Turns a zoom factor into an orthographic size and keeps it within a settable range.
 */
#include "engine/world/CameraZoomExtension.h"

#include <algorithm>

namespace Engine
{

void CameraZoomExtension::SetOrthographicSizeRange(float _min, float _max)
{
    m_MinSize = _min;
    // std::clamp needs its low limit not above the high one; a range of 8 to 5 becomes 8 to 8.
    m_MaxSize = std::max(_min, _max);
}

float CameraZoomExtension::OrthographicSize() const
{
    return std::clamp(m_ZoomFactor * m_SizePerZoom, m_MinSize, m_MaxSize);
}

} // namespace Engine
