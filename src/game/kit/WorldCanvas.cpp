/*
 * Creates a world-space canvas under a parent object, sized, placed and scaled before the canvas
 * and its camera helper are added, and returns its node for the caller to fill.
 */
#include "game/kit/WorldCanvas.h"

#include "game/helpers/CanvasCameraHelper.h"

#include <engine/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

namespace QF::Game::Kit
{

Node WorldCanvas(const std::string& _name, Engine::GameObject& _parent, Engine::Vector2 _rect, float _scale,
                 Engine::Vector3 _localPosition, int _sortingOrder)
{
    Node canvas = Node::Create(_name, &_parent);
    canvas.Rect().SetSizeDelta(_rect);
    canvas.Rect().transform().localPosition = _localPosition;
    // Size stays in canvas units and scale converts it: 200 units at 0.01 span 2 units of the
    // parent's space.
    canvas.Rect().transform().localScale = {_scale, _scale, _scale};
    auto& component = canvas.Add<Engine::UI::Canvas>();
    component.SetRenderMode(Engine::UI::eRenderMode::WorldSpace);
    component.SetSortingOrder(_sortingOrder);
    auto& camera = canvas.Add<Helpers::CanvasCameraHelper>();
    camera.CameraType = Helpers::CanvasCameraHelper::eCameraType::WorldUICamera;
    camera.LookAtCameraActive = true;
    return canvas;
}

} // namespace QF::Game::Kit
