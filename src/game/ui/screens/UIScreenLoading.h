#pragma once

#include "core/singletons/SingletonComponent.h"
#include "core/ui/Element/UIElement.h"

#include <string_view>

namespace QF::Game::UI::Screens
{

// Stand-in until the UI framework is built: no window, only whether the plain loading screen is up.
class UIScreenLoading : public Core::Utilities::SingletonComponent<UIScreenLoading>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::UIScreenLoading";

    using eVisibility = ::QF::UI::Core::Components::Element::UIElement::eVisibility;

    eVisibility VisibilityState() const { return m_VisibilityState; }
    bool IsVisible() const { return m_VisibilityState == eVisibility::Shown; }
    void Show(bool /*_animated*/ = true) { m_VisibilityState = eVisibility::Shown; }
    void Hide(bool /*_animated*/ = true) { m_VisibilityState = eVisibility::Hidden; }

private:
    eVisibility m_VisibilityState = eVisibility::Hidden;
};

} // namespace QF::Game::UI::Screens
