#pragma once

#include "core/singletons/SingletonComponent.h"
#include "core/ui/Element/UIElement.h"

#include <functional>
#include <utility>

namespace QF::Game::UI
{

// Shared shape of the window stand-ins until their windows are built: one instance per window type, the
// element's visibility names, Show/Hide that run their actions at once (no animation), and the count of
// Initialize calls.
template <class T> class UIWindowStandIn : public Core::Utilities::SingletonComponent<T>
{
public:
    using Action = std::function<void()>;

    using eVisibility = ::QF::UI::Core::Components::Element::UIElement::eVisibility;

    eVisibility VisibilityState() const { return m_VisibilityState; }
    bool IsVisible() const { return m_VisibilityState == eVisibility::Shown; }
    int ShowCount() const { return m_ShowCount; }
    int InitializeCount() const { return m_InitializeCount; }

    virtual void Initialize() { ++m_InitializeCount; }

    virtual void Show(const Action& _actionStart = {}, const Action& _actionComplete = {},
                      bool /*_animated*/ = true)
    {
        if (_actionStart)
            _actionStart();
        m_VisibilityState = eVisibility::Shown;
        ++m_ShowCount;
        if (_actionComplete)
            _actionComplete();
    }

    virtual void Hide(const Action& _actionStart = {}, const Action& _actionComplete = {},
                      bool /*_animated*/ = true)
    {
        if (_actionStart)
            _actionStart();
        m_VisibilityState = eVisibility::Hidden;
        if (_actionComplete)
            _actionComplete();
    }

private:
    eVisibility m_VisibilityState = eVisibility::Hidden;
    int m_ShowCount = 0;
    int m_InitializeCount = 0;
};

} // namespace QF::Game::UI
