/*
 * Writes the revenue badge's text, so "250" shows as "$250"; an unbound text is skipped.
 */
#include "core/ui/Alert/UIRevenue.h"

#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::UI::Core::Components::Alert
{

void UIRevenue::SetRevenueText(std::string_view _revenue)
{
    if (Engine::UI::Text* text = m_RevenueText.Get())
        text->SetText(fmt::format("${0}", _revenue));
}

} // namespace QF::UI::Core::Components::Alert
