/*
 * Draws one textured rectangle that fills its RectTransform; a changed texture key or UV rectangle
 * marks the vertices dirty, and equal values cost nothing.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI
{

void RawImage::SetTexture(std::string _key)
{
    if (_key == m_Texture)
        return;
    m_Texture = std::move(_key);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect _uv)
{
    if (_uv == m_UvRect)
        return;
    m_UvRect = _uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& _helper)
{
    _helper.AddRect(rectTransform().rect(), m_UvRect, color());
}

} // namespace Engine::UI
