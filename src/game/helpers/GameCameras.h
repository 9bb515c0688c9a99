#pragma once

#include <engine/IdentifiedObject.h>

class DB_GameCamera;

namespace Engine
{
class Camera;
}
namespace Engine::UI
{
class Canvas;
}

// The game's cameras as the GameCamera rows name them ("MainCamera", "UICamera", "WorldUICamera").
namespace QF::Game::Helpers::GameCameras
{

// The camera on the row's scene object; none without a row, a live object or a camera on it.
Engine::Camera* CameraOf(const DB_GameCamera* _row);
Engine::Camera* MainCamera();
Engine::Camera* WorldUICamera();
Engine::Camera* UICamera();

// The id that the row's scene-object column holds, for the camera object a scene builder makes.
Engine::IdentifiedObject::Id ObjectIdOf(const DB_GameCamera* _row);

// The world camera behind the canvas's camera; none when the canvas has no camera or it is not a world
// camera's.
Engine::Camera* CameraOfCanvas(const Engine::UI::Canvas& _canvas);

} // namespace QF::Game::Helpers::GameCameras
