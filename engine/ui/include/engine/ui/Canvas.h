#pragma once

#include "engine/Object.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Engine::UI
{

class Graphic;
class ICanvasCamera;

enum class eRenderMode
{
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
    WorldSpace,
};

// A surface that UI graphics are drawn on. A root canvas (no enabled canvas above it) gets its own draw
// list; so does a nested canvas with overrideSorting. Other nested canvases draw inside their parent's list,
// in hierarchy order.
//
// Screen-space canvases drive their own rect transform each canvas update: the rect covers the screen, with
// the scale factor as local scale. An overlay canvas's world space is screen pixels. A camera canvas sits
// `planeDistance` in front of its camera, facing it; without a camera it behaves as an overlay. A world
// canvas keeps its rect as placed and needs a camera to be drawn.
class Canvas final : public UIBehaviour
{
public:
    eRenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(eRenderMode _mode) { m_RenderMode = _mode; }
    // The camera of a camera or world canvas (owned elsewhere; clear it before the camera goes away).
    ICanvasCamera* worldCamera() const { return m_WorldCamera; }
    void SetWorldCamera(ICanvasCamera* _camera) { m_WorldCamera = _camera; }
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float _distance) { m_PlaneDistance = _distance; }

    // Sorting of draw lists (root canvases, and nested ones with overrideSorting); lower draws first.
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int _order) { m_SortingOrder = _order; }
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool _override) { m_OverrideSorting = _override; }

    // Screen pixels per canvas unit on a screen-space root (written by a CanvasScaler); nested canvases
    // report their root's.
    float scaleFactor() const;
    void SetScaleFactor(float _factor);

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The canvas that owns this one's draw list: itself when root or overriding, else the parent's.
    Canvas& sortingCanvas();
    // Camera for screen ↔ world on this canvas: nullptr for overlays (and camera canvases without one).
    ICanvasCamera* eventCamera();

    // Index of this canvas's draw list in CurrentDrawLists() (the parent's for non-overriding nested ones);
    // -1 when not drawn last update. With Graphic::depth() this orders hits topmost-first.
    int renderOrder() const;
    // Graphics whose nearest canvas is this one, drawn in the last update, in paint order.
    const std::vector<Handle<Graphic>>& graphics() const;

    // The nearest enabled canvas at or above `_object`, or nullptr.
    static Canvas* Find(const GameObject& _object);
    // Runs the whole canvas update now (layout, graphics, draw lists).
    static void ForceUpdateCanvases();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class DrawListBuilder;

    eRenderMode m_RenderMode = eRenderMode::ScreenSpaceOverlay;
    ICanvasCamera* m_WorldCamera = nullptr;
    float m_PlaneDistance = 100.0f;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    int m_RenderOrder = -1;
    std::vector<Handle<Graphic>> m_Graphics;
};

} // namespace Engine::UI
