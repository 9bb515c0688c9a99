#pragma once

#include "core/ui/Layout/LayoutBuildSettings.h"

#include <engine/ui/DrivenRectTransformTracker.h>
#include <engine/ui/LayoutInterfaces.h>
#include <engine/ui/UIBehaviour.h>

#include <cstdint>

namespace QF::Core::UI::Components::Layout
{

// Sizes its own rect, per axis, to the layout system's minimum or preferred size of that rect, keeping the
// rect's anchors. An unconstrained axis is left as edited.
class UIContentSizeFitter final : public Engine::UI::UIBehaviour, public Engine::UI::ILayoutSelfController
{
public:
    enum class FitMode : std::int32_t
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2,
    };

    Layout::LayoutBuildSettings LayoutBuildSettings;

    FitMode horizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode _value);
    FitMode verticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode _value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Marks the own rect for a layout rebuild while the fitter is active.
    void SetDirty();
    // The same as SetDirty, for events bound on the scene object.
    void SetDirtyLayout() { SetDirty(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnRectResized() override;

private:
    void HandleSelfFittingAlongAxis(int _axis);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
    Engine::UI::DrivenRectTransformTracker m_Tracker;
};

} // namespace QF::Core::UI::Components::Layout
