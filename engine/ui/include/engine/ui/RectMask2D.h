#pragma once

#include "engine/ui/UIBehaviour.h"

namespace Engine::UI
{

class ICanvasCamera;

// Clips the graphics below it to its rect (screen-space bounds of its corners), intersected with every rect
// mask above. Graphics wholly outside the clip are not drawn.
class RectMask2D final : public UIBehaviour
{
public:
    bool IsRaycastLocationValid(Vector2 _screenPoint, const ICanvasCamera* _camera) const;
};

} // namespace Engine::UI
