#pragma once

#include "engine/ui/DrawList.h"

#include <vector>

namespace Engine::UI
{

class Canvas;
class Graphic;

// Turns the canvases' graphics into the frame's draw lists.
class DrawListBuilder
{
public:
    // Scale factor from the canvas's scaler, then the screen-covering rect of a screen-space root canvas.
    static void PlaceRootCanvas(Canvas& _canvas);
    // Rebuilds CurrentDrawLists() from the enabled canvases (in the order they were enabled) when the frames
    // are drawn (Application::framesDrawn()); else leaves the lists to the next CurrentDrawLists() and the
    // depths to the first EnsureDepths() after it.
    static void Build(const std::vector<Canvas*>& _canvases);
    // Without `_emit`, the depths only.
    static void Build(const std::vector<Canvas*>& _canvases, bool _emit);
    // Walks the canvases now for the graphics' depths and the canvases' render orders if the last update (an
    // undrawn one) left them unwalked. Their readers call it first.
    static void EnsureDepths();
    static void Clear();

    // Bookkeeping on the canvases and graphics (their fields are private to them and this class).
    static void Drawn(Canvas& _canvas, Graphic& _graphic, int _depth);
    static void SetRenderOrder(Canvas& _canvas, int _order);
};

} // namespace Engine::UI
