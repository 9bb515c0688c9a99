/*
 * Passes on a finger press only when this object is the first hit of the UI raycast at the
 * finger's position. The gesture subscription is made on enabling, and the test runs anew for each
 * press.
 */
#include "engine/world/UIElementFingerDown.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/world/Gestures.h"

#include <vector>

namespace Engine
{

bool UIElementFingerDown::IsTopmostAt(Vector2 _screen) const
{
    UI::EventSystem* system = UI::EventSystem::current();
    if (system == nullptr)
        return false;
    UI::PointerEventData pointer(system);
    pointer.position = _screen;
    std::vector<UI::RaycastResult> results;
    system->RaycastAll(pointer, results);
    // Only the front result counts, so another element above this one, even its own child, blocks
    // the press.
    return !results.empty() && results.front().gameObject.Get() == &gameObject();
}

void UIElementFingerDown::OnEnabled()
{
    m_Connections += Gestures::OnFingerDown().Connect(
        [this](Finger& _finger)
        {
            if (IsTopmostAt(_finger.screenPosition))
                OnFinger.Invoke(_finger);
        });
}

} // namespace Engine
