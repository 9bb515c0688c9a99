#pragma once

#include <string>

namespace QF::UI::Core::Components::Element
{

// Sprite keys of the selection states for the sprite-swap transition (Normal shows the image's own sprite).
struct UISpriteState
{
    std::string m_HighlightedSprite;
    std::string m_PressedSprite;
    std::string m_SelectedSprite;
    std::string m_DisabledSprite;

    const std::string& highlightedSprite() const { return m_HighlightedSprite; }
    const std::string& pressedSprite() const { return m_PressedSprite; }
    const std::string& selectedSprite() const { return m_SelectedSprite; }
    const std::string& disabledSprite() const { return m_DisabledSprite; }

    bool operator==(const UISpriteState&) const = default;
};

} // namespace QF::UI::Core::Components::Element
