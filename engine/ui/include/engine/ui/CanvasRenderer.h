#pragma once

#include "engine/ui/DrawList.h"

namespace Engine::UI
{

// The render-side colour multiplier of a graphic, kept apart from Graphic::color (tints and fades write
// it).
class CanvasRenderer
{
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color _color) { m_Color = _color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float _alpha) { m_Color.a = _alpha; }

private:
    Color m_Color;
};

} // namespace Engine::UI
