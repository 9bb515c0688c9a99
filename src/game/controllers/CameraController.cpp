#include "game/controllers/CameraController.h"

namespace QF::Game::Controllers
{

Engine::Task<void> CameraController::StartCameraFunction()
{
    ++m_CameraFunctionStartCount;
    co_return;
}

} // namespace QF::Game::Controllers
