#pragma once

#include "game/helpers/PerFrameHelper.h"

#include <engine/Object.h>

namespace Engine
{
class Camera;
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Canvas;
}

namespace QF::Game::Helpers
{

// Places a UI element where a world object appears: the target's position seen through the main camera,
// turned back into the world through the canvas's camera.
class UIElementTransformFollower : public PerFrameHelper
{
public:
    // Scene setting: the world object to follow.
    Engine::Handle<Engine::GameObject> Target;
    // The "MainCamera" row's camera, taken while missing.
    Engine::Handle<Engine::Camera> mainCamera;
    // The nearest canvas at or above the element, found when created.
    Engine::Handle<Engine::UI::Canvas> canvas;

protected:
    void OnCreated() override;
    void Apply() override;
};

} // namespace QF::Game::Helpers
