#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Task.h>

namespace QF::Game::Controllers
{

// Stand-in until the camera controls are built.
// The opening camera move ends at once.
class CameraController : public Core::Managers::SingletonManager<CameraController>
{
public:
    Engine::Task<void> StartCameraFunction();
    int CameraFunctionStartCount() const { return m_CameraFunctionStartCount; }

private:
    int m_CameraFunctionStartCount = 0;
};

} // namespace QF::Game::Controllers
