#pragma once

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

#include <string>

namespace Engine::UI
{

class Canvas;
class ICanvasCamera;

// Base of everything drawn on a canvas. Builds its mesh in local rect space when its vertices are dirty
// (during the canvas update's PreRender stage); the draw list places it on the screen every update with
// color × canvasRenderer colour × canvas-group alpha, clipped by the rect masks above it.
class Graphic : public UIBehaviour, public ICanvasElement
{
public:
    Graphic() = default;
    Graphic(const Graphic& _other);
    ~Graphic() override;

    Color color() const { return m_Color; }
    void SetColor(Color _color);
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool _target) { m_RaycastTarget = _target; }

    CanvasRenderer& canvasRenderer() { return m_CanvasRenderer; }
    const CanvasRenderer& canvasRenderer() const { return m_CanvasRenderer; }

    // Tweens the canvasRenderer colour to `_target` over `_duration` seconds (unscaled time when
    // `_ignoreTimeScale`); 0 is instant. Channels not chosen keep their value. A new fade replaces the
    // running one; disabling the graphic stops it where it is.
    void CrossFadeColor(Color _target, float _duration, bool _ignoreTimeScale, bool _useAlpha,
                        bool _useRGB = true);
    void CrossFadeAlpha(float _alpha, float _duration, bool _ignoreTimeScale);

    virtual void SetVerticesDirty();
    virtual void SetLayoutDirty();
    void SetAllDirty();

    // The nearest enabled canvas, or nullptr.
    Canvas* canvas() const;
    // Paint index within its draw list at the last drawn update (after an undrawn one, walked when first
    // read); -1 when not drawn.
    int depth() const;

    // Sprite key of the texture drawn; empty = plain white.
    virtual std::string mainTexture() const { return {}; }

    // Whether a screen point hits this graphic as far as the objects above it allow: every enabled canvas
    // group up to the first ignoreParentGroups must block raycasts, every rect mask above must contain the
    // point. The caller tests the graphic's own rect.
    virtual bool Raycast(Vector2 _screenPoint, const ICanvasCamera* _camera) const;

    // The mesh built at the last rebuild (local space).
    const VertexHelper& mesh() const { return m_Mesh; }
    // Builds the mesh now if its vertices are dirty.
    void UpdateGeometry();

    // ICanvasElement
    void Rebuild(eCanvasUpdate _stage) override;

protected:
    // Fills the mesh for the current rect; the default is one quad of `color`.
    virtual void OnPopulateMesh(VertexHelper& _helper);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnRectResized() override;
    void OnParentChanged() override;

private:
    friend class DrawListBuilder;
    friend class CrossFadeTweens;

    Color m_Color;
    CanvasRenderer m_CanvasRenderer;
    bool m_RaycastTarget = true;
    bool m_VerticesDirty = true;
    int m_Depth = -1;
    VertexHelper m_Mesh;
};

} // namespace Engine::UI
