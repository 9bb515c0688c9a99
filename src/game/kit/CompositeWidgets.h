#pragma once

#include "game/kit/Node.h"

#include <string>
#include <vector>

namespace QF::UI::Core::Components::ResourceBar
{
class UIResourceBar;
}
namespace QF::UI::Core::Components::Slider::Staged
{
class UISliderStaged;
}
namespace QF::UI::Core::Components::Pagination
{
class UIPagination;
}

// The composite widgets, built the one way every window builds them, in a node already placed by the caller.
namespace QF::Game::Kit
{

// The wallet's `_currency` (a Currency row name: "Cash", "Gem", "SkipIt" …): a dark band with the currency's
// icon on its left end, the number in HUD type and the add button on its right end. Money collected with a
// sender flies to the icon as a burst of the currency's coins, each arrival bumping the icon.
QF::UI::Core::Components::ResourceBar::UIResourceBar& ResourceBar(Node _node, const std::string& _currency);

// A horizontal staged slider over `_marks` cached marks spread along its track: the current stage an amber
// disc, the next ones cream, the past ones green; each numbered by its stage.
QF::UI::Core::Components::Slider::Staged::UISliderStaged& StagedSlider(Node _node, int _marks);

// Pages titled `_titles` filling the node above a row of page dots between a previous and a next arrow; a
// page slides in from the right while it fades in. No page shows until one is chosen.
QF::UI::Core::Components::Pagination::UIPagination& Pagination(Node _node,
                                                               const std::vector<std::string>& _titles);

} // namespace QF::Game::Kit
