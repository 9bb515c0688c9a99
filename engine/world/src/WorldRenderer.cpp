/*
 * Keeps the registered mesh renderers and outlines in one shared state and turns them, with the
 * scenes' particles, into the world draw list seen by the main camera. The first mesh renderer to
 * register installs a render-phase hook, and the last one to leave removes it and clears the list.
 * While frames are not drawn the hook only marks the list stale, and CurrentWorldDrawList then
 * builds it when somebody asks.
 */
#include "engine/world/WorldRenderer.h"

#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Outline.h"
#include "engine/world/ParticleSystem.h"

#include <algorithm>

namespace Engine
{
namespace
{

struct RendererState
{
    std::vector<MeshRenderer*> renderers;
    WorldDrawList list;
    WorldDrawCache cache;
    std::vector<WorldBillboard> particles;
    std::vector<Outline*> outlines;
    std::vector<WorldOutline> rims;
    int hookId = 0;
    // The render phase ran while no one drew the frames: `list` is older than the frame.
    bool stale = false;
};

// Built on first use, so a Register call made during static initialisation already finds it.
RendererState& State()
{
    static RendererState state;
    return state;
}

// Every live particle of the active and enabled systems, in scene and hierarchy order.
void CollectParticles(std::vector<WorldBillboard>& _out)
{
    _out.clear();
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i)->GetRootGameObjects())
            for (const ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>())
            {
                if (!system->enabled())
                    continue;
                const int layer = system->gameObject().layer();
                for (const Particle& p : system->particles())
                    _out.push_back({p.position, p.size, p.color, system->GetObjectId(), layer});
            }
}

// One rim per active mesh renderer beneath an enabled outline (under two, the one enabled first).
void CollectOutlines(const std::vector<Outline*>& _outlines, std::vector<WorldOutline>& _out)
{
    _out.clear();
    for (const Outline* outline : _outlines)
        for (const MeshRenderer* renderer : outline->GetComponentsInChildren<MeshRenderer>())
        {
            const ObjectId id = renderer->GetObjectId();
            // Nested outlines reach the same renderer twice. Outlines are walked in registration
            // order, so the rim already present wins and the later one is dropped.
            const auto same = [&id](const WorldOutline& _rim) { return _rim.renderer == id; };
            if (std::ranges::none_of(_out, same))
                _out.push_back({id, outline->OutlineColor, outline->OutlineWidth});
        }
}

} // namespace

const WorldDrawList& CurrentWorldDrawList()
{
    // Render lowers the flag, so several reads after one undrawn frame build the list once.
    if (State().stale)
        WorldRenderer::Render();
    return State().list;
}

const std::vector<MeshRenderer*>& WorldRenderer::Renderers()
{
    return State().renderers;
}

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
    // Lowered before the camera check, so that without a main camera the empty list also counts as
    // current.
    state.stale = false;
    const Camera* camera = Camera::main();
    if (camera == nullptr)
    {
        state.list.Clear();
        return;
    }
    CollectParticles(state.particles);
    CollectOutlines(state.outlines, state.rims);
    WorldDrawListBuilder::Build(ViewOf(*camera), state.renderers, state.particles, state.list, &state.cache,
                                state.rims);
}

void WorldRenderer::Register(MeshRenderer& _renderer)
{
    RendererState& state = State();
    // Erasing first keeps one entry per renderer; registering again moves it to the end.
    std::erase(state.renderers, &_renderer);
    state.renderers.push_back(&_renderer);
    // Zero means no hook is installed, so later renderers share the first one's hook.
    if (state.hookId == 0)
        state.hookId = FrameLoop::AddHook(eFramePhase::Render,
                                          []
                                          {
                                              if (Application::framesDrawn())
                                                  Render();
                                              else
                                                  State().stale = true;
                                          });
}

void WorldRenderer::Unregister(MeshRenderer& _renderer)
{
    RendererState& state = State();
    // The list holds raw pointers that Render passes on, so a renderer must leave before it is
    // destroyed.
    std::erase(state.renderers, &_renderer);
    if (!state.renderers.empty() || state.hookId == 0)
        return;
    // Nothing left to draw (also what a full engine reset relies on).
    FrameLoop::RemoveHook(state.hookId);
    state.hookId = 0;
    state.list.Clear();
    state.cache.Clear();
    // A flag left raised would make the next CurrentWorldDrawList call rebuild the list just
    // cleared.
    state.stale = false;
}

void WorldRenderer::Register(Outline& _outline)
{
    // Position decides which of two nested outlines wins, so registering again gives up an earlier
    // place. Outlines alone install no hook.
    std::erase(State().outlines, &_outline);
    State().outlines.push_back(&_outline);
}

void WorldRenderer::Unregister(Outline& _outline)
{
    std::erase(State().outlines, &_outline);
}

} // namespace Engine
