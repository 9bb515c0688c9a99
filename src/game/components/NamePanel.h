#pragma once

#include "game/components/ChangeName.h"
#include "game/kit/Node.h"

#include <functional>
#include <string>

namespace QF::Game::Components
{

// A name editor on a cream card in the middle of the screen, over a dimmed backdrop: the title, the name
// field, a "Rename" button bound to EditName, the message line and a close button that runs `_close`.
// Hidden until its window shows it.
ChangeName& BuildNamePanel(Kit::Node _canvas, const std::string& _name, ChangeName::NameType _type,
                           const std::string& _title, std::function<void()> _close);

} // namespace QF::Game::Components
