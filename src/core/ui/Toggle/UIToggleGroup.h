#pragma once

#include "core/ui/Element/UIElement.h"

#include <vector>

namespace QF::UI::Core::Components::Toggle
{

class UIToggle;

// Toggles of which at most one is on; without switch-off, exactly one once any member is there.
class UIToggleGroup : public Element::UIElement
{
public:
    UIToggleGroup() = default;
    // Copies the setting; the copy's members register with it as they are enabled.
    UIToggleGroup(const UIToggleGroup& _other);

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool _allow) { m_AllowSwitchOff = _allow; }

    // Turns every other member off. Throws std::invalid_argument when `_toggle` is not a member.
    void NotifyToggleOn(UIToggle* _toggle, bool _sendCallback = true);
    // Adding a member twice, or removing one that is not in, does nothing.
    void RegisterToggle(UIToggle* _toggle);
    void UnregisterToggle(UIToggle* _toggle);
    // Without switch-off, a group with members and none on turns its first member on; of two or more on,
    // only the first stays on.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    // The members that are on, in registration order.
    std::vector<UIToggle*> ActiveToggles() const;
    UIToggle* GetFirstActiveToggle() const;
    // Every member off, switch-off allowed for the moment.
    void SetAllTogglesOff(bool _sendCallback = true);

    const std::vector<UIToggle*>& toggles() const { return m_Toggles; }

protected:
    void OnEnabled() override;
    void OnStarted() override;

private:
    bool m_AllowSwitchOff = false;
    // Members register while they are active and enabled, so the list holds live toggles only.
    std::vector<UIToggle*> m_Toggles;
};

} // namespace QF::UI::Core::Components::Toggle
