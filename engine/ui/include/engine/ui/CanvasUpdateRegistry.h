#pragma once

#include <vector>

namespace Engine::UI
{

class Canvas;

enum class eCanvasUpdate
{
    Prelayout,
    Layout,
    PostLayout,
    PreRender,
    LatePreRender,
};

// Something rebuilt by the canvas update: layout elements run Prelayout..PostLayout, graphics
// PreRender..LatePreRender. An element that is an engine object is skipped once destroyed; others must
// unregister themselves before they go away.
class ICanvasElement
{
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(eCanvasUpdate _stage) = 0;
    // After every queued layout element ran all its layout stages.
    virtual void LayoutComplete() {}
    // After every queued graphic ran all its render stages.
    virtual void GraphicUpdateComplete() {}
};

// The per-frame canvas update, run from the frame loop's canvas phase while any canvas is enabled:
// root canvases (scale factor, screen rect), cross-fades, layout queue (deepest objects last), graphic
// queue, then the draw lists. Each element is queued at most once per update.
class CanvasUpdateRegistry
{
public:
    // False when already queued, or while the layout (graphic) queue is being run: an element that asks
    // during its own update is not queued again in that update.
    static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement& _element);
    static bool RegisterCanvasElementForGraphicRebuild(ICanvasElement& _element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement& _element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    static void PerformUpdate();

    // Called by canvases as they are enabled and disabled; the frame-loop hook lives while any is enabled.
    static void CanvasEnabled(Canvas& _canvas);
    static void CanvasDisabled(Canvas& _canvas);
    // Enabled canvases in the order they were enabled.
    static std::vector<Canvas*> EnabledCanvases();
};

} // namespace Engine::UI
