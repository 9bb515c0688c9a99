#pragma once

#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class RectTransform;
}

namespace EngineSdlTests
{

// The sample canvases draw at half size on the 540x960 screen (the 1080x1920 reference): one screen pixel
// is two canvas units. Their constants are screen pixels with a bottom-left origin.
inline constexpr float kUnitsPerPixel = 2.0f;

// A child anchored at its parent's bottom-left corner, over `_screen` given relative to `_origin`.
Engine::UI::RectTransform& Place(const std::string& _name, Engine::GameObject& _parent,
                                 Engine::UI::Rect _screen, Engine::Vector2 _origin = {});
// A child over the whole of its parent.
Engine::UI::RectTransform& Fill(const std::string& _name, Engine::GameObject& _parent);

Engine::UI::Image& AddImage(Engine::UI::RectTransform& _rect, const std::string& _sprite,
                            Engine::UI::Color _color,
                            Engine::UI::eImageType _type = Engine::UI::eImageType::Sliced);
// `_pixelSize` in screen pixels; never a raycast target.
Engine::UI::Text& AddText(Engine::UI::RectTransform& _rect, const std::string& _text, int _pixelSize,
                          Engine::UI::Color _color, Engine::UI::eTextAnchor _alignment,
                          const std::string& _font = Engine::UI::kDefaultFont);

} // namespace EngineSdlTests
