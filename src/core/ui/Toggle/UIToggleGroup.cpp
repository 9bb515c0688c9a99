/*
 * Keeps a set of toggles to at most one on. Toggles register themselves, and a toggle that turns
 * on calls NotifyToggleOn, which calls Set(false) on the others; each of those consults the group
 * again through AnyTogglesOn and allowSwitchOff. The loops that call Set therefore run over copies
 * of the list, and the toggle that stays on must already be on before the others are turned off.
 */
#include "core/ui/Toggle/UIToggleGroup.h"

#include "core/ui/Toggle/UIToggle.h"

#include <engine/GameObject.h>

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace QF::UI::Core::Components::Toggle
{

UIToggleGroup::UIToggleGroup(const UIToggleGroup& _other)
    : UIElement(_other), m_AllowSwitchOff(_other.m_AllowSwitchOff)
{
}

void UIToggleGroup::NotifyToggleOn(UIToggle* _toggle, bool _sendCallback)
{
    // Checked before any member is touched, so a rejected call changes nothing.
    if (_toggle == nullptr || std::find(m_Toggles.begin(), m_Toggles.end(), _toggle) == m_Toggles.end())
        throw std::invalid_argument(fmt::format("Toggle {0} is not part of ToggleGroup {1}",
                                                _toggle != nullptr ? _toggle->gameObject().name : "null",
                                                gameObject().name));
    // A member's callback may change the membership: work on a copy.
    const std::vector<UIToggle*> members = m_Toggles;
    for (UIToggle* member : members)
        if (member != _toggle)
            member->Set(false, false, _sendCallback);
}

void UIToggleGroup::RegisterToggle(UIToggle* _toggle)
{
    if (std::find(m_Toggles.begin(), m_Toggles.end(), _toggle) == m_Toggles.end())
        m_Toggles.push_back(_toggle);
}

void UIToggleGroup::UnregisterToggle(UIToggle* _toggle)
{
    std::erase(m_Toggles, _toggle);
}

void UIToggleGroup::EnsureValidState()
{
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty())
    {
        UIToggle* first = m_Toggles.front();
        first->Set(true, false, true);
        NotifyToggleOn(first, true);
    }
    // With members A, B, C and B and C on, B stays and C is turned off; C's Set sees B still on
    // and does not force C back.
    const std::vector<UIToggle*> active = ActiveToggles();
    if (active.size() <= 1)
        return;
    for (UIToggle* toggle : active)
        if (toggle != active.front())
            toggle->Set(false, false, true);
}

bool UIToggleGroup::AnyTogglesOn() const
{
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const UIToggle* _t) { return _t->isOn(); });
}

std::vector<UIToggle*> UIToggleGroup::ActiveToggles() const
{
    std::vector<UIToggle*> active;
    std::copy_if(m_Toggles.begin(), m_Toggles.end(), std::back_inserter(active),
                 [](const UIToggle* _t) { return _t->isOn(); });
    return active;
}

UIToggle* UIToggleGroup::GetFirstActiveToggle() const
{
    const auto it =
        std::find_if(m_Toggles.begin(), m_Toggles.end(), [](const UIToggle* _t) { return _t->isOn(); });
    return it != m_Toggles.end() ? *it : nullptr;
}

void UIToggleGroup::SetAllTogglesOff(bool _sendCallback)
{
    // Without this, Set would turn the last member straight back on, as no other is on by then.
    const bool oldAllowSwitchOff = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    const std::vector<UIToggle*> members = m_Toggles;
    for (UIToggle* member : members)
        member->Set(false, false, _sendCallback);
    // Restoring the setting does not run EnsureValidState, so the members stay off at this point.
    m_AllowSwitchOff = oldAllowSwitchOff;
}

void UIToggleGroup::OnEnabled()
{
    UIElement::OnEnabled();
    EnsureValidState();
}

void UIToggleGroup::OnStarted()
{
    UIElement::OnStarted();
    // On an empty list the check does nothing, so it is repeated here for members that registered
    // after an earlier one.
    EnsureValidState();
}

} // namespace QF::UI::Core::Components::Toggle
