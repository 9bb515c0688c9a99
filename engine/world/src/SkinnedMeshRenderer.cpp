/*
 * Keeps blend shape weights in a list that grows on demand: a write past its end lengthens it, and
 * a read outside the current count gives zero.
 */
#include "engine/world/SkinnedMeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace Engine
{

void SkinnedMeshRenderer::SetBlendShapeWeight(int _index, float _weight)
{
    // This bound also limits how far the resize below can grow.
    if (_index < 0 || _index >= kMaxBlendShapes)
    {
        Debug::LogError(fmt::format("Blend shape index {0} out of range on {1}", _index, gameObject().name));
        return;
    }
    const auto index = static_cast<std::size_t>(_index);
    // Skipped slots start at zero: index 5 on an empty list makes six entries.
    if (index >= m_Weights.size())
        m_Weights.resize(index + 1, 0.0f);
    m_Weights[index] = _weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int _index) const
{
    if (_index < 0 || _index >= blendShapeCount())
        return 0.0f;
    return m_Weights[static_cast<std::size_t>(_index)];
}

} // namespace Engine
