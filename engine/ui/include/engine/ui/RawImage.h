#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine::UI
{

// A texture (by sprite key) drawn over the rect with an explicit UV rect.
class RawImage final : public Graphic
{
public:
    const std::string& texture() const { return m_Texture; }
    void SetTexture(std::string _key);
    // UV rect of the texture shown; (0, 0, 1, 1) is the whole texture.
    Rect uvRect() const { return m_UvRect; }
    void SetUvRect(Rect _uv);

    std::string mainTexture() const override { return m_Texture; }

protected:
    void OnPopulateMesh(VertexHelper& _helper) override;

private:
    std::string m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

} // namespace Engine::UI
