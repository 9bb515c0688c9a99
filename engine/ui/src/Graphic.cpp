/*
 * Tracks what of a graphic is out of date and rebuilds it late. Changes mark the layout or the
 * vertices dirty and register a rebuild; UpdateGeometry then refills the mesh through
 * OnPopulateMesh, which subclasses replace. There are two colours: m_Color is written into the
 * vertices and needs a new mesh, while the fades change the canvasRenderer colour, which the draw
 * list multiplies in without one.
 */
#include "engine/ui/Graphic.h"

#include "CrossFadeTweens.h"
#include "DrawListBuilder.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine::UI
{

// The mesh and the depth are not copied; OnEnabled marks the copy dirty, and a walk gives it a
// depth.
Graphic::Graphic(const Graphic& _other)
    : UIBehaviour(_other), ICanvasElement(_other), m_Color(_other.m_Color),
      m_CanvasRenderer(_other.m_CanvasRenderer), m_RaycastTarget(_other.m_RaycastTarget)
{
}

Graphic::~Graphic()
{
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
}

void Graphic::SetColor(Color _color)
{
    if (_color == m_Color)
        return;
    m_Color = _color;
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty()
{
    // Set even while inactive, so UpdateGeometry still sees a change made in that time.
    m_VerticesDirty = true;
    if (IsActive())
        CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(*this);
}

void Graphic::SetLayoutDirty()
{
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
}

int Graphic::depth() const
{
    // After an undrawn frame this getter may walk all the enabled canvases. A result of -1 means
    // not drawn.
    DrawListBuilder::EnsureDepths();
    return m_Depth;
}

Canvas* Graphic::canvas() const
{
    return Canvas::Find(gameObject());
}

void Graphic::CrossFadeColor(Color _target, float _duration, bool _ignoreTimeScale, bool _useAlpha,
                             bool _useRGB)
{
    if (!_useRGB && !_useAlpha)
        return;
    CrossFadeTweens::Fade fade;
    fade.graphic = this;
    // Starts from the colour shown now, so a fade that replaces a running one continues without a
    // jump.
    fade.start = m_CanvasRenderer.GetColor();
    fade.target = _target;
    fade.unscaled = _ignoreTimeScale;
    fade.useRGB = _useRGB;
    fade.useAlpha = _useAlpha;
    fade.duration = static_cast<TimeUnits>(std::llround(static_cast<double>(_duration) * kUnitsPerSecond));
    fade.startFrame = Time::frameCount();
    // Instant when there is no time to fade over, or nothing runs the fade.
    if (fade.duration <= 0 || !isActiveAndEnabled())
    {
        // An older fade left running would overwrite the colour set below at its next tick.
        CrossFadeTweens::Stop(*this);
        Color c = fade.start;
        if (_useRGB)
            c = {_target.r, _target.g, _target.b, c.a};
        if (_useAlpha)
            c.a = _target.a;
        m_CanvasRenderer.SetColor(c);
        return;
    }
    CrossFadeTweens::Start(std::move(fade));
}

void Graphic::CrossFadeAlpha(float _alpha, float _duration, bool _ignoreTimeScale)
{
    // The white is a filler: with RGB switched off, only the alpha is used.
    CrossFadeColor(Color{1, 1, 1, _alpha}, _duration, _ignoreTimeScale, true, false);
}

bool Graphic::Raycast(Vector2 _screenPoint, const ICanvasCamera* _camera) const
{
    if (!CanvasGroup::BlocksRaycasts(gameObject()))
        return false;
    // Masks on the graphic and on all its ancestors must accept the point. The graphic's own rect
    // is not tested here; GraphicRaycaster does that before it calls.
    for (const GameObject* go = &gameObject(); go != nullptr; go = go->parent())
        for (const RectMask2D* mask : go->GetComponents<RectMask2D>())
            if (mask->isActiveAndEnabled() && !mask->IsRaycastLocationValid(_screenPoint, _camera))
                return false;
    return true;
}

void Graphic::UpdateGeometry()
{
    if (!m_VerticesDirty)
        return;
    // Cleared before the mesh is filled, so a change made during OnPopulateMesh marks it dirty
    // again and is not lost.
    m_VerticesDirty = false;
    m_Mesh.Clear();
    OnPopulateMesh(m_Mesh);
}

void Graphic::Rebuild(eCanvasUpdate _stage)
{
    if (_stage == eCanvasUpdate::PreRender)
        UpdateGeometry();
}

void Graphic::OnPopulateMesh(VertexHelper& _helper)
{
    _helper.AddRect(rectTransform().rect(), Rect{0, 0, 1, 1}, m_Color);
}

void Graphic::OnEnabled()
{
    SetAllDirty();
}

void Graphic::OnDisabled()
{
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    CrossFadeTweens::Stop(*this);
    m_Depth = -1;
    // The layout around it changes without it.
    if (auto* rect = GetComponent<RectTransform>())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::OnRectResized()
{
    // During a layout rebuild the layout is already being worked out.
    if (CanvasUpdateRegistry::IsRebuildingLayout())
        SetVerticesDirty();
    else
        SetAllDirty();
}

void Graphic::OnParentChanged()
{
    SetAllDirty();
}

} // namespace Engine::UI
