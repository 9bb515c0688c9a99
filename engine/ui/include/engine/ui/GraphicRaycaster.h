#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace Engine::UI
{

class Canvas;

// Casts pointer rays into the graphics of the canvas on its object. Hits are graphics that are raycast
// targets, drawn at the last canvas update, whose rect contains the point and that the canvas groups and
// rect masks above let through (Graphic::Raycast). A nested canvas takes hits only with its own
// GraphicRaycaster.
//
// Overlay canvases (and camera canvases without a camera) rank by their sorting order and draw order,
// above any world caster; camera and world canvases rank with world casters by distance from the camera.
class GraphicRaycaster : public BaseRaycaster
{
public:
    void Raycast(const PointerEventData& _eventData, std::vector<RaycastResult>& _results) override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const ICanvasCamera* eventCamera() const override;

    // The canvas on this object (or the nearest above it), or nullptr.
    Canvas* canvas() const;

private:
    bool IsScreenOverlay() const;
};

} // namespace Engine::UI
