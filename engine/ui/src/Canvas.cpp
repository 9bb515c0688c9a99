/*
 * Places a canvas in its hierarchy by walking up to the nearest active canvas, and reports
 * enabling and disabling to the update registry. Root, sorting canvas, scale and event camera are
 * worked out at each call, so reparenting needs no notification. Render order and the graphics
 * list are stored, and DrawListBuilder::EnsureDepths runs before either is read.
 */
#include "engine/ui/Canvas.h"

#include "DrawListBuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Engine::UI
{

// The search starts at `_object` itself, so code that wants the enclosing canvas passes the
// parent.
Canvas* Canvas::Find(const GameObject& _object)
{
    for (const GameObject* go = &_object; go != nullptr; go = go->parent())
        for (Canvas* canvas : go->GetComponents<Canvas>())
            if (canvas->isActiveAndEnabled())
                return canvas;
    return nullptr;
}

int Canvas::renderOrder() const
{
    DrawListBuilder::EnsureDepths();
    return m_RenderOrder;
}

const std::vector<Handle<Graphic>>& Canvas::graphics() const
{
    DrawListBuilder::EnsureDepths();
    return m_Graphics;
}

bool Canvas::isRootCanvas() const
{
    const GameObject* parent = gameObject().parent();
    return parent == nullptr || Find(*parent) == nullptr;
}

Canvas& Canvas::rootCanvas()
{
    Canvas* root = this;
    // Find cannot return null here: isRootCanvas was false because it found a canvas above.
    while (!root->isRootCanvas())
        root = Find(*root->gameObject().parent());
    return *root;
}

Canvas& Canvas::sortingCanvas()
{
    Canvas* canvas = this;
    while (!canvas->isRootCanvas() && !canvas->overrideSorting())
        canvas = Find(*canvas->gameObject().parent());
    return *canvas;
}

float Canvas::scaleFactor() const
{
    if (isRootCanvas())
        return m_ScaleFactor;
    // A nested canvas ignores its own m_ScaleFactor; the recursion ends at the root's.
    return Find(*gameObject().parent())->scaleFactor();
}

void Canvas::SetScaleFactor(float _factor)
{
    m_ScaleFactor = _factor;
}

ICanvasCamera* Canvas::eventCamera()
{
    const Canvas& root = rootCanvas();
    return root.renderMode() == eRenderMode::ScreenSpaceOverlay ? nullptr : root.worldCamera();
}

void Canvas::ForceUpdateCanvases()
{
    CanvasUpdateRegistry::PerformUpdate();
}

void Canvas::OnEnabled()
{
    CanvasUpdateRegistry::CanvasEnabled(*this);
}

void Canvas::OnDisabled()
{
    m_RenderOrder = -1;
    m_Graphics.clear();
    CanvasUpdateRegistry::CanvasDisabled(*this);
}

} // namespace Engine::UI
