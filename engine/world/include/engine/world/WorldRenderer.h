#pragma once

#include "engine/world/WorldDrawListBuilder.h"

#include <vector>

namespace Engine
{

class Camera;
class MeshRenderer;
class Outline;

// Draws the world each frame: in the frame loop's render phase (after the cameras were placed and the
// canvases updated) the main camera's view of every enabled mesh renderer and of the particles of every
// active particle system becomes CurrentWorldDrawList(), which the backends paint before the canvases.
// While Application::framesDrawn() is false the render phase skips it and CurrentWorldDrawList() builds it.
// The hook lives while any mesh renderer is enabled. The enabled outlines rim the active mesh renderers
// beneath them.
class WorldRenderer
{
public:
    // Enabled mesh renderers, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Renderers();
    // What `_camera` sees over the current screen.
    static WorldView ViewOf(const Camera& _camera);
    // Rebuilds CurrentWorldDrawList() now from the main camera (empty without one).
    static void Render();

private:
    friend class MeshRenderer;
    friend class Outline;
    static void Register(MeshRenderer& _renderer);
    static void Unregister(MeshRenderer& _renderer);
    static void Register(Outline& _outline);
    static void Unregister(Outline& _outline);
};

} // namespace Engine
