/*
 * Holds one trigger name per selection state, with defaults that match the state names.
 */
#pragma once

#include <string>

namespace QF::UI::Core::Components::Element
{

// Trigger names of the animation transition. Stored data only: the transition drives no animator.
class UIAnimationTriggers
{
public:
    // The getters return references into this object, so a caller must not keep one beyond its
    // lifetime.
    const std::string& NormalTrigger() const { return normalTrigger; }
    const std::string& HighlightedTrigger() const { return highlightedTrigger; }
    const std::string& PressedTrigger() const { return pressedTrigger; }
    const std::string& SelectedTrigger() const { return selectedTrigger; }
    const std::string& DisabledTrigger() const { return disabledTrigger; }

    // Compares all five names exactly, including case, so "normal" and "Normal" make two sets
    // differ.
    bool operator==(const UIAnimationTriggers&) const = default;

    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

} // namespace QF::UI::Core::Components::Element
