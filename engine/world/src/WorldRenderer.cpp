#include "engine/world/WorldRenderer.h"

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"

#include <algorithm>

namespace Engine
{
namespace
{

struct RendererState
{
    std::vector<MeshRenderer*> renderers;
    WorldDrawList list;
    int hookId = 0;
};

RendererState& State()
{
    static RendererState state;
    return state;
}

} // namespace

const WorldDrawList& CurrentWorldDrawList() { return State().list; }

const std::vector<MeshRenderer*>& WorldRenderer::Renderers() { return State().renderers; }

WorldView WorldRenderer::ViewOf(const Camera& _camera)
{
    WorldView view;
    view.camera = &_camera.canvasCamera();
    view.cullingMask = _camera.cullingMask();
    view.nearClip = _camera.nearClipPlane();
    view.farClip = _camera.farClipPlane();
    view.screenSize = {static_cast<float>(_camera.pixelWidth()), static_cast<float>(_camera.pixelHeight())};
    view.background = _camera.clearColor();
    return view;
}

void WorldRenderer::Render()
{
    RendererState& state = State();
    const Camera* camera = Camera::main();
    if (camera == nullptr)
    {
        state.list.Clear();
        return;
    }
    WorldDrawListBuilder::Build(ViewOf(*camera), state.renderers, {}, state.list);
}

void WorldRenderer::Register(MeshRenderer& _renderer)
{
    RendererState& state = State();
    std::erase(state.renderers, &_renderer);
    state.renderers.push_back(&_renderer);
    if (state.hookId == 0)
        state.hookId = FrameLoop::AddHook(eFramePhase::Render, [] { Render(); });
}

void WorldRenderer::Unregister(MeshRenderer& _renderer)
{
    RendererState& state = State();
    std::erase(state.renderers, &_renderer);
    if (!state.renderers.empty() || state.hookId == 0)
        return;
    // Nothing left to draw (also what a full engine reset relies on).
    FrameLoop::RemoveHook(state.hookId);
    state.hookId = 0;
    state.list.Clear();
}

} // namespace Engine
