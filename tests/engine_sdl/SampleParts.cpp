/*
 * Builds the pieces of the sample canvases: Place and Fill create child rectangles, and AddImage
 * and AddText put a component on one of them. Callers give positions and font sizes in screen
 * pixels, which are scaled to canvas units here.
 */
#include "SampleParts.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace EngineSdlTests
{

using namespace Engine;
using namespace Engine::UI;

// Subtracting the origin turns a screen position into one relative to the parent. With x 50 and an
// origin of 30, the child sits 20 pixels, or 40 canvas units, from the parent's left edge.
RectTransform& Place(const std::string& _name, GameObject& _parent, Rect _screen, Vector2 _origin)
{
    RectTransform& rect = RectTransform::CreateObject(_name, &_parent);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(
        {(_screen.x - _origin.x) * kUnitsPerPixel, (_screen.y - _origin.y) * kUnitsPerPixel});
    rect.SetSizeDelta({_screen.width * kUnitsPerPixel, _screen.height * kUnitsPerPixel});
    return rect;
}

RectTransform& Fill(const std::string& _name, GameObject& _parent)
{
    RectTransform& rect = RectTransform::CreateObject(_name, &_parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

Image& AddImage(RectTransform& _rect, const std::string& _sprite, Color _color, eImageType _type)
{
    Image* image = _rect.gameObject().AddComponent<Image>();
    image->SetSprite(_sprite);
    image->SetType(_type);
    image->SetColor(_color);
    return *image;
}

Text& AddText(RectTransform& _rect, const std::string& _text, int _pixelSize, Color _color,
              eTextAnchor _alignment, const std::string& _font)
{
    Text* text = _rect.gameObject().AddComponent<Text>();
    text->SetText(_text);
    text->SetFont(_font);
    // The font size is in canvas units too, so 16 pixels become 32.
    text->SetFontSize(static_cast<int>(static_cast<float>(_pixelSize) * kUnitsPerPixel));
    text->SetColor(_color);
    text->SetAlignment(_alignment);
    text->SetRaycastTarget(false);
    return *text;
}

} // namespace EngineSdlTests
