/*
 * Resizes the fitter's own rect in two passes, width then height, each asking the layout system
 * for the size its mode selects. Mode changes and the engine hooks only mark the rect for a
 * rebuild; the resizing happens when the layout passes are called. The horizontal pass has to run
 * first, because it clears the tracker that both passes fill.
 */
#include "core/ui/Layout/UIContentSizeFitter.h"

#include <engine/ui/LayoutRebuilder.h>
#include <engine/ui/LayoutUtility.h>
#include <engine/ui/RectTransform.h>

namespace QF::Core::UI::Components::Layout
{

using Engine::UI::eAxis;
using Engine::UI::eDrivenProperties;
using Engine::UI::LayoutRebuilder;
using Engine::UI::LayoutUtility;

void UIContentSizeFitter::SetHorizontalFit(FitMode _value)
{
    if (m_HorizontalFit == _value)
        return;
    m_HorizontalFit = _value;
    SetDirty();
}

void UIContentSizeFitter::SetVerticalFit(FitMode _value)
{
    if (m_VerticalFit == _value)
        return;
    m_VerticalFit = _value;
    SetDirty();
}

void UIContentSizeFitter::SetLayoutHorizontal()
{
    // Cleared once per layout, here and not in the vertical pass, which would lose the width
    // entry. An axis since set to Unconstrained drops out too.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void UIContentSizeFitter::SetLayoutVertical()
{
    HandleSelfFittingAlongAxis(1);
}

void UIContentSizeFitter::HandleSelfFittingAlongAxis(int _axis)
{
    const FitMode fit = _axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (fit == FitMode::Unconstrained)
        return;
    Engine::UI::RectTransform& rect = rectTransform();
    const auto axis = static_cast<eAxis>(_axis);
    // Reached only for a constrained axis, so an unconstrained one is never recorded as driven.
    m_Tracker.Add(this, rect, _axis == 0 ? eDrivenProperties::SizeDeltaX : eDrivenProperties::SizeDeltaY);
    rect.SetSizeWithCurrentAnchors(axis, fit == FitMode::MinSize
                                             ? LayoutUtility::GetMinSize(rect, axis)
                                             : LayoutUtility::GetPreferredSize(rect, axis));
}

void UIContentSizeFitter::SetDirty()
{
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void UIContentSizeFitter::OnEnabled()
{
    UIBehaviour::OnEnabled();
    if (LayoutBuildSettings.OnEnabled)
        SetDirty();
}

void UIContentSizeFitter::OnDisabled()
{
    m_Tracker.Clear();
    // Bypasses SetDirty, whose IsActive test could swallow the request while the fitter is being
    // disabled.
    if (LayoutBuildSettings.OnDisabled)
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisabled();
}

void UIContentSizeFitter::OnRectResized()
{
    if (LayoutBuildSettings.OnRectResized)
        SetDirty();
}

} // namespace QF::Core::UI::Components::Layout
