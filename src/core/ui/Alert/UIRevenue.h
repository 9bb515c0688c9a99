#pragma once

#include "core/ui/Element/UIElement.h"

#include <string_view>

namespace Engine::UI
{
class Text;
}

namespace QF::UI::Core::Components::Alert
{

// A revenue badge; its text is set from the scene object's bindings.
class UIRevenue : public Element::UIElement
{
public:
    Engine::Handle<Engine::UI::Text> m_RevenueText;

    // "$" followed by the revenue.
    void SetRevenueText(std::string_view _revenue);
};

} // namespace QF::UI::Core::Components::Alert
