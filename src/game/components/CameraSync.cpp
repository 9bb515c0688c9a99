/*
 * Copies one camera's zoom to the other, once per late frame.
 */
#include "game/components/CameraSync.h"

#include "game/helpers/GameCameras.h"

#include <engine/world/Camera.h>

namespace QF::Game::Components
{

void CameraSync::OnLateFrame()
{
    // One missing camera makes both be looked up again; until both exist nothing is copied and the
    // next late frame retries.
    if (!mainCamera || !worldUICamera)
    {
        mainCamera = Helpers::GameCameras::MainCamera();
        worldUICamera = Helpers::GameCameras::WorldUICamera();
    }
    const Engine::Camera* main = mainCamera.Get();
    if (Engine::Camera* worldUI = worldUICamera.Get(); main != nullptr && worldUI != nullptr)
        worldUI->SetOrthographicSize(main->orthographicSize());
}

} // namespace QF::Game::Components
