#pragma once

#include "engine/Component.h"
#include "engine/ui/UIEvent.h"
#include "engine/world/Finger.h"

namespace Engine
{

// On a UI object: raises OnFinger when a finger goes down while this object is the topmost UI object under
// it, so a press on something drawn above it (a popup's content over its dimmed background) does not count.
// Listens to the current Gestures component while enabled.
class UIElementFingerDown : public Component
{
public:
    UI::UIEvent<Finger&> OnFinger;

    // Whether this object is the first hit of the event system's ray cast at the screen point.
    bool IsTopmostAt(Vector2 _screen) const;

protected:
    void OnEnabled() override;
};

} // namespace Engine
