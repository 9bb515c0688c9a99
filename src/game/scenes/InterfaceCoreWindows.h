#pragma once

#include "game/ui/build/Node.h"

#include <vector>

namespace QF::UI::Core::Components::Element
{
class UIElement;
}

namespace QF::Game::Scenes
{

// The windows of the core services in "SceneUI", for the UI manager's lists.
struct CoreWindows
{
    std::vector<::QF::UI::Core::Components::Element::UIElement*> Popups;
    std::vector<::QF::UI::Core::Components::Element::UIElement*> Screens;
};

// Builds, under the canvas in this order, the stage-loading and loading screens, then the chapter unlock,
// coming-soon, cloud save, ad break and settings popups (drawn above the screens).
CoreWindows BuildCoreWindows(UI::Build::Node _canvas);

} // namespace QF::Game::Scenes
