/*
 * Wraps a RectTransform in a small handle for building interfaces in chained calls. Create or
 * Child makes the object, a placement call such as Stretch, At, Top or Bottom sets its rectangle,
 * and Image, Icon or Label adds the visible component. A later placement call replaces an earlier
 * one, including the pivot.
 */
#include "game/kit/Node.h"

#include "game/kit/Style.h"

#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Sprite.h>

#include <algorithm>

namespace QF::Game::Kit
{
namespace
{

// The frame sprites are drawn at half a sprite pixel per unit, so their 16-pixel corners become the style's
// 32-unit radius.
constexpr float kFramePixelsPerUnit = 16.0f / Style::kCornerRadius;

} // namespace

Node Node::Create(const std::string& _name, Engine::GameObject* _parent)
{
    return Node(Engine::UI::RectTransform::CreateObject(_name, _parent));
}

// Fills the parent until another placement call is made.
Node Node::Child(const std::string& _name) const
{
    Node child = Create(_name, &Object());
    child.Stretch();
    return child;
}

Engine::GameObject& Node::Object() const
{
    return m_Rect->gameObject();
}

// Margins are positive inwards, hence the negated right and top: 10 on all sides of a 200 by 100
// parent leaves 180 by 80.
Node& Node::Stretch(float _left, float _bottom, float _right, float _top)
{
    m_Rect->SetAnchors({0, 0}, {1, 1});
    m_Rect->SetPivot({0.5f, 0.5f});
    m_Rect->SetOffsetMin({_left, _bottom});
    m_Rect->SetOffsetMax({-_right, -_top});
    return *this;
}

Node& Node::Centered(Engine::Vector2 _size, Engine::Vector2 _offset)
{
    return At({0.5f, 0.5f}, _size, _offset);
}

// The anchor doubles as the pivot, so {1, 0.5} holds the node's right edge against the parent's.
Node& Node::At(Engine::Vector2 _anchor, Engine::Vector2 _size, Engine::Vector2 _offset)
{
    m_Rect->SetAnchors(_anchor, _anchor);
    m_Rect->SetPivot(_anchor);
    m_Rect->SetSizeDelta(_size);
    m_Rect->SetAnchoredPosition(_offset);
    return *this;
}

// With stretched anchors the width is relative to the parent's: a side margin of 20 in a 400-wide
// parent gives -40, hence 360.
Node& Node::Top(float _height, float _inset, float _sideMargin)
{
    m_Rect->SetAnchors({0, 1}, {1, 1});
    m_Rect->SetPivot({0.5f, 1});
    m_Rect->SetSizeDelta({-2 * _sideMargin, _height});
    m_Rect->SetAnchoredPosition({0, -_inset});
    return *this;
}

Node& Node::Bottom(float _height, float _inset, float _sideMargin)
{
    m_Rect->SetAnchors({0, 0}, {1, 0});
    m_Rect->SetPivot({0.5f, 0});
    m_Rect->SetSizeDelta({-2 * _sideMargin, _height});
    m_Rect->SetAnchoredPosition({0, _inset});
    return *this;
}

// Call after placement, which sets its own pivot.
Node& Node::Pivot(Engine::Vector2 _pivot)
{
    m_Rect->SetPivot(_pivot);
    return *this;
}

Node& Node::Active(bool _active)
{
    Object().SetActive(_active);
    return *this;
}

Engine::UI::Image& Node::Image(const std::string& _sprite, Engine::UI::Color _color,
                               bool _raycastTarget) const
{
    auto& image = Add<Engine::UI::Image>();
    image.SetSprite(_sprite);
    const Engine::UI::SpriteInfo& info = Engine::UI::GetSprite(_sprite);
    // Any border makes the sprite sliced, which keeps its corners undistorted at any size.
    const bool sliced = info.borderLeft + info.borderRight + info.borderBottom + info.borderTop > 0;
    image.SetType(sliced ? Engine::UI::eImageType::Sliced : Engine::UI::eImageType::Simple);
    if (sliced)
        image.SetPixelsPerUnitMultiplier(kFramePixelsPerUnit);
    image.SetColor(_color);
    image.SetRaycastTarget(_raycastTarget);
    return image;
}

Engine::UI::Image& Node::Icon(const std::string& _sprite, Engine::UI::Color _color) const
{
    auto& image = Add<Engine::UI::Image>();
    image.SetSprite(_sprite);
    image.SetType(Engine::UI::eImageType::Simple);
    image.SetPreserveAspect(true);
    image.SetColor(_color);
    image.SetRaycastTarget(false);
    return image;
}

Engine::UI::Text& Node::Label(const std::string& _text, int _size, Engine::UI::Color _color,
                              Engine::UI::eTextAnchor _alignment, bool _bold) const
{
    auto& text = Add<Engine::UI::Text>();
    text.SetText(_text);
    text.SetFontSize(_size);
    text.SetColor(_color);
    text.SetAlignment(_alignment);
    text.SetFont(_bold ? Style::kBoldFont : Style::kRegularFont);
    text.SetRaycastTarget(false);
    // A text too wide for its rectangle shrinks rather than breaking a word ("120.53B" never reads "120.").
    text.SetResizeTextForBestFit(true);
    // A label already smaller than the style's minimum uses its own size, so the lower limit never
    // exceeds the requested one.
    text.SetResizeTextMinSize(std::min(_size, Style::kMinimumText));
    return text;
}

} // namespace QF::Game::Kit
