/*
 * Turns database rows into live engine cameras, and a canvas's camera back into its engine camera.
 * The three named lookups share one path from row to scene object to component, so a break along
 * it yields none instead of a failure.
 */
#include "game/helpers/GameCameras.h"

#include <DB_GameCamera.h>
#include <engine/ui/Canvas.h>
#include <engine/world/Camera.h>

namespace QF::Game::Helpers::GameCameras
{

Engine::Camera* CameraOf(const DB_GameCamera* _row)
{
    Engine::IdentifiedObject* object = _row != nullptr ? _row->Camera() : nullptr;
    return object != nullptr ? object->GetComponent<Engine::Camera>() : nullptr;
}

Engine::Camera* MainCamera()
{
    return CameraOf(DB_GameCamera::E_MainCamera().get());
}

Engine::Camera* WorldUICamera()
{
    return CameraOf(DB_GameCamera::E_WorldUICamera().get());
}

Engine::Camera* UICamera()
{
    return CameraOf(DB_GameCamera::E_UICamera().get());
}

Engine::IdentifiedObject::Id ObjectIdOf(const DB_GameCamera* _row)
{
    if (_row == nullptr)
        return {};
    // Reads the id straight from the column without asking for the object, so it does not depend
    // on a live object.
    const Db::DatabaseId id = DB_GameCamera::Col_Camera().GetId(_row->Index());
    return {id.First, id.Second};
}

Engine::Camera* CameraOfCanvas(const Engine::UI::Canvas& _canvas)
{
    const Engine::UI::ICanvasCamera* canvasCamera = _canvas.worldCamera();
    if (canvasCamera == nullptr)
        return nullptr;
    // Compares addresses, not values: the match is the camera whose own canvas camera is the very
    // object the canvas points at.
    for (Engine::Camera* camera : Engine::Camera::allCameras())
        if (&camera->canvasCamera() == canvasCamera)
            return camera;
    return nullptr;
}

} // namespace QF::Game::Helpers::GameCameras
