/*
 * Resolves the four explicit targets from their handles and compares two navigation settings.
 */
#include "core/ui/Element/UINavigation.h"

#include "core/ui/Element/UISelectable.h"

namespace QF::UI::Core::Components::Element
{

UISelectable* UINavigation::selectOnUp() const
{
    return m_SelectOnUp.Get();
}

UISelectable* UINavigation::selectOnDown() const
{
    return m_SelectOnDown.Get();
}

UISelectable* UINavigation::selectOnLeft() const
{
    return m_SelectOnLeft.Get();
}

UISelectable* UINavigation::selectOnRight() const
{
    return m_SelectOnRight.Get();
}

// Two values that differ only in m_WrapAround count as equal, so UISelectable::SetNavigation has
// to copy that flag separately.
bool UINavigation::operator==(const UINavigation& _other) const
{
    return m_Mode == _other.m_Mode && m_SelectOnUp == _other.m_SelectOnUp &&
           m_SelectOnDown == _other.m_SelectOnDown && m_SelectOnLeft == _other.m_SelectOnLeft &&
           m_SelectOnRight == _other.m_SelectOnRight;
}

} // namespace QF::UI::Core::Components::Element
