#pragma once

#include "engine/Component.h"

#include <vector>

namespace Engine
{

// Blend-shape weights of a skinned model (no mesh is deformed here; the weights are kept for drawing and
// inspection). Indexes run from 0 to kMaxBlendShapes − 1; others are refused with an error in the log.
class SkinnedMeshRenderer : public Component
{
public:
    static constexpr int kMaxBlendShapes = 64;

    void SetBlendShapeWeight(int _index, float _weight);
    // 0 for a shape never set.
    float GetBlendShapeWeight(int _index) const;
    // One past the highest index set.
    int blendShapeCount() const { return static_cast<int>(m_Weights.size()); }

private:
    std::vector<float> m_Weights;
};

} // namespace Engine
