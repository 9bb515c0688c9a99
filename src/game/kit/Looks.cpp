/*
 * Builds simple figures out of coloured primitives. Mesh is the base: it creates a child object,
 * places and scales it and gives it a renderer, and Block and BuildWorkerBody go through it. The
 * worker's parts are siblings stacked upwards from the parent's origin.
 */
#include "game/kit/Looks.h"

#include "game/kit/Style.h"

#include <engine/GameObject.h>
#include <engine/world/MeshRenderer.h>

namespace QF::Game::Kit::Looks
{
namespace
{

using Engine::Vector3;

// Workers: a hoverboard, a capsule body, a head and its cap, 0.6 tall in all; a soft shadow under the board.
constexpr Vector3 kBoardSize{0.34f, 0.05f, 0.22f};
constexpr float kBoardLift = 0.03f;
constexpr float kBodyWidth = 0.22f;
constexpr float kBodyHeight = 0.32f;
constexpr float kHeadSize = 0.17f;
constexpr Vector3 kCapSize{0.18f, 0.06f, 0.18f};
constexpr Vector3 kShadowSize{0.38f, 0.01f, 0.3f};
constexpr Engine::UI::Color kBoardColor = Style::Hex(0x4B4B6B);
constexpr Engine::UI::Color kHeadColor = Style::Hex(0xF2D0B0);

} // namespace

// The size is applied as the object's scale, so anything parented to the result is scaled too.
Engine::GameObject& Mesh(Engine::GameObject& _parent, const std::string& _name, Engine::ePrimitiveType _shape,
                         Vector3 _size, Vector3 _centre, Engine::UI::Color _color, bool _lit)
{
    Engine::GameObject& object = *Engine::GameObject::Create(_name, &_parent);
    object.transform().localPosition = _centre;
    object.transform().localScale = _size;
    object.AddComponent<Engine::MeshRenderer>(_shape, Engine::Material{_name, _color, _lit});
    return object;
}

Engine::GameObject& Block(Engine::GameObject& _parent, const std::string& _name, Vector3 _size,
                          Vector3 _centre, Engine::UI::Color _color, bool _lit)
{
    return Mesh(_parent, _name, Engine::ePrimitiveType::Box, _size, _centre, _color, _lit);
}

Engine::UI::Color Tint(Engine::UI::Color _color, float _white)
{
    return {_color.r + (1.0f - _color.r) * _white, _color.g + (1.0f - _color.g) * _white,
            _color.b + (1.0f - _color.b) * _white, _color.a};
}

void BuildWorkerBody(Engine::GameObject& _parent, Engine::UI::Color _body, Engine::GameObject** _board)
{
    Mesh(_parent, "Shadow", Engine::ePrimitiveType::Sphere, kShadowSize, {0, kShadowSize.y / 2, 0},
         Style::kShadow, false);
    Engine::GameObject& board =
        Block(_parent, "Hoverboard", kBoardSize, {0, kBoardLift + kBoardSize.y / 2, 0}, kBoardColor);
    if (_board != nullptr)
        *_board = &board;
    // Heights add up from here: feet at 0.08, neck at 0.40, top of the head at 0.57.
    const float feet = kBoardLift + kBoardSize.y;
    // The capsule primitive is 2 tall and 1 wide.
    Mesh(_parent, "Torso", Engine::ePrimitiveType::Capsule, {kBodyWidth, kBodyHeight / 2, kBodyWidth},
         {0, feet + kBodyHeight / 2, 0}, _body);
    const float neck = feet + kBodyHeight;
    Mesh(_parent, "Head", Engine::ePrimitiveType::Sphere, Vector3::one() * kHeadSize,
         {0, neck + kHeadSize / 2, 0}, kHeadColor);
    // Centred a quarter of its height below the head's top, so the cap sinks over the head: it
    // spans 0.525 to 0.585.
    Mesh(_parent, "Cap", Engine::ePrimitiveType::Sphere, kCapSize, {0, neck + kHeadSize - kCapSize.y / 4, 0},
         Style::kWhite);
}

} // namespace QF::Game::Kit::Looks
