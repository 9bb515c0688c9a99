#pragma once

#include "game/kit/Node.h"

#include <vector>

namespace QF::UI::Core::Components::Element
{
class UIElement;
}

namespace QF::Game::UI
{

// The windows of the core services in "SceneUI", for the UI manager's lists.
struct CoreWindows
{
    std::vector<::QF::UI::Core::Components::Element::UIElement*> Popups;
    std::vector<::QF::UI::Core::Components::Element::UIElement*> Screens;
};

// Builds, under the canvas in this order (later ones drawn above), the chapter unlock, coming-soon, ad break
// and settings popups, the stage-loading and loading screens, and the cloud save popup.
CoreWindows BuildCoreWindows(Kit::Node _canvas);

} // namespace QF::Game::UI
