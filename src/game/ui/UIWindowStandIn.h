#pragma once

#include "core/singletons/SingletonComponent.h"

#include <functional>
#include <utility>

namespace QF::Game::UI
{

// Shared shape of the window stand-ins until the UI framework is built: one instance per window type, a
// visibility state, Show/Hide that run their actions at once (no animation), and the count of Initialize
// calls.
template <class T> class UIWindowStandIn : public Core::Utilities::SingletonComponent<T>
{
public:
    using Action = std::function<void()>;

    enum class eVisibilityState
    {
        Shown = 0,
        Hidden = 1,
    };

    eVisibilityState VisibilityState() const { return m_VisibilityState; }
    bool IsShown() const { return m_VisibilityState == eVisibilityState::Shown; }
    int ShowCount() const { return m_ShowCount; }
    int InitializeCount() const { return m_InitializeCount; }

    virtual void Initialize() { ++m_InitializeCount; }

    virtual void Show(const Action& _actionStart = {}, const Action& _actionComplete = {},
                      bool /*_animated*/ = true)
    {
        if (_actionStart)
            _actionStart();
        m_VisibilityState = eVisibilityState::Shown;
        ++m_ShowCount;
        if (_actionComplete)
            _actionComplete();
    }

    virtual void Hide(const Action& _actionStart = {}, const Action& _actionComplete = {},
                      bool /*_animated*/ = true)
    {
        if (_actionStart)
            _actionStart();
        m_VisibilityState = eVisibilityState::Hidden;
        if (_actionComplete)
            _actionComplete();
    }

private:
    eVisibilityState m_VisibilityState = eVisibilityState::Hidden;
    int m_ShowCount = 0;
    int m_InitializeCount = 0;
};

} // namespace QF::Game::UI
