#pragma once

#include <engine/Math.h>
#include <engine/ui/DrawList.h>
#include <engine/ui/Text.h>

#include <string>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class Image;
class RectTransform;
} // namespace Engine::UI

namespace QF::Game::Kit
{

// One rectangle of a window's tree, built by chained calls in canvas units (the 1080x1920 reference):
//
//     Node panel = root.Child("Panel").Centered({900, 700});
//     panel.Image("ui/panel", Style::kPanel);
//     panel.Child("Title").Top(Style::kHeaderHeight).Label("Settings", Style::kTitleText, …);
//
// A new child covers its whole parent until an anchoring call says otherwise. Every object is on the UI
// layer.
class Node
{
public:
    // An empty node, to be assigned before use.
    Node() = default;
    explicit Node(Engine::UI::RectTransform& _rect) : m_Rect(&_rect) {}
    // A new root rectangle (no parent) or a child of `_parent`.
    static Node Create(const std::string& _name, Engine::GameObject* _parent = nullptr);

    Node Child(const std::string& _name) const;

    // ---- placement (each returns the node for chaining)
    // Anchored to the whole parent, inset by the margins.
    Node& Stretch(float _left = 0, float _bottom = 0, float _right = 0, float _top = 0);
    // A fixed size around the parent's centre, moved by `_offset`.
    Node& Centered(Engine::Vector2 _size, Engine::Vector2 _offset = {});
    // A fixed size at an anchor point of the parent (0..1 each way), its own pivot at the same point.
    Node& At(Engine::Vector2 _anchor, Engine::Vector2 _size, Engine::Vector2 _offset = {});
    // A band across the parent's full width at its top or bottom, `_height` high, `_inset` from the edge.
    Node& Top(float _height, float _inset = 0, float _sideMargin = 0);
    Node& Bottom(float _height, float _inset = 0, float _sideMargin = 0);
    Node& Pivot(Engine::Vector2 _pivot);
    Node& Active(bool _active);

    // ---- graphics
    // A 9-sliced sprite image; the "ui/…" frames get the style's corner radius.
    Engine::UI::Image& Image(const std::string& _sprite, Engine::UI::Color _color,
                             bool _raycastTarget = false) const;
    // A whole sprite (icons, discs), kept to its aspect.
    Engine::UI::Image& Icon(const std::string& _sprite, Engine::UI::Color _color = {1, 1, 1, 1}) const;
    // A label that shrinks (down to Style::kMinimumText) rather than break a word it has no room for.
    Engine::UI::Text& Label(const std::string& _text, int _size, Engine::UI::Color _color,
                            Engine::UI::eTextAnchor _alignment = Engine::UI::eTextAnchor::MiddleCenter,
                            bool _bold = false) const;

    template <class T, class... Args> T& Add(Args&&... _args) const;

    Engine::UI::RectTransform& Rect() const { return *m_Rect; }
    Engine::GameObject& Object() const;

private:
    Engine::UI::RectTransform* m_Rect = nullptr;
};

} // namespace QF::Game::Kit

#include <engine/GameObject.h>

namespace QF::Game::Kit
{

template <class T, class... Args> T& Node::Add(Args&&... _args) const
{
    return *Object().AddComponent<T>(std::forward<Args>(_args)...);
}

} // namespace QF::Game::Kit
