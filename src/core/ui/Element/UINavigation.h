#pragma once

#include <engine/Object.h>

#include <cstdint>

namespace QF::UI::Core::Components::Element
{

class UISelectable;

// How a control finds its neighbour for a move (arrow keys, a controller stick).
struct UINavigation
{
    // Horizontal and Automatic share bit 1, Vertical and Automatic bit 2.
    enum class Mode : std::int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Automatic = 3,
        Explicit = 4,
    };

    Mode m_Mode = Mode::Automatic;
    // Horizontal or Vertical mode: past the last control, move to the furthest one on the other side.
    bool m_WrapAround = false;
    // Explicit mode's targets.
    Engine::Handle<UISelectable> m_SelectOnUp;
    Engine::Handle<UISelectable> m_SelectOnDown;
    Engine::Handle<UISelectable> m_SelectOnLeft;
    Engine::Handle<UISelectable> m_SelectOnRight;

    Mode mode() const { return m_Mode; }
    bool wrapAround() const { return m_WrapAround; }
    UISelectable* selectOnUp() const;
    UISelectable* selectOnDown() const;
    UISelectable* selectOnLeft() const;
    UISelectable* selectOnRight() const;

    static UINavigation defaultNavigation() { return {}; }

    // The mode and the four targets; the wrap-around flag is not compared.
    bool operator==(const UINavigation& _other) const;
};

} // namespace QF::UI::Core::Components::Element
