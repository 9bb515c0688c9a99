#pragma once

namespace QF::Core::UI::Components::Layout
{

// Which engine hooks may mark a layout group's or fitter's layout dirty. A changed property always does.
struct LayoutBuildSettings
{
    bool OnEnabled = true;
    // The disabled hook marks the own rect for a rebuild directly.
    bool OnDisabled = true;
    // Groups only.
    bool OnAnimationApplied = true;
    bool OnRectResized = true;
    // Groups only.
    bool OnChildrenChanged = true;
};

} // namespace QF::Core::UI::Components::Layout
