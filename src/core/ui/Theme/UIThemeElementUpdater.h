#pragma once

#include <engine/Component.h>

namespace QF::Core::UI::Theme
{

// A scene marker with no behaviour.
class UIThemeElementUpdater : public Engine::Component
{
};

} // namespace QF::Core::UI::Theme
