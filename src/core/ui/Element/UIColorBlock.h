#pragma once

#include <engine/ui/DrawList.h>

namespace QF::UI::Core::Components::Element
{

// The tint of each selection state, a multiplier applied to all four channels, and the fade in seconds.
struct UIColorBlock
{
    Engine::UI::Color m_NormalColor;
    Engine::UI::Color m_HighlightedColor;
    Engine::UI::Color m_PressedColor;
    Engine::UI::Color m_SelectedColor;
    Engine::UI::Color m_DisabledColor;
    float m_ColorMultiplier = 1.0f;
    float m_FadeDuration = 0.1f;

    Engine::UI::Color normalColor() const { return m_NormalColor; }
    Engine::UI::Color highlightedColor() const { return m_HighlightedColor; }
    Engine::UI::Color pressedColor() const { return m_PressedColor; }
    Engine::UI::Color selectedColor() const { return m_SelectedColor; }
    Engine::UI::Color disabledColor() const { return m_DisabledColor; }
    float colorMultiplier() const { return m_ColorMultiplier; }
    float fadeDuration() const { return m_FadeDuration; }

    // White; 245/255 highlighted and selected; 200/255 pressed; 200/255 at alpha 128/255 disabled; ×1; 0.1 s.
    static const UIColorBlock defaultColorBlock;

    // Colours equal when their squared distance over the four channels is below 1e-10; the multiplier and
    // the fade exactly.
    bool operator==(const UIColorBlock& _other) const;
};

} // namespace QF::UI::Core::Components::Element
