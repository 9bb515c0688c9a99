#pragma once

namespace QF::Game
{

// Registers the object templates of every subsystem (Kit::ObjectTemplates); safe to call again.
// Each subsystem adds its own registration call in GameTemplates.cpp.
void RegisterGameTemplates();

} // namespace QF::Game
