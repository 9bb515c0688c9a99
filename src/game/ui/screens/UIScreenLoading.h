#pragma once

#include "core/singletons/SingletonComponent.h"

#include <string_view>

namespace QF::Game::UI::Screens
{

// Stand-in until the UI framework is built: no window, only whether the plain loading screen is up.
class UIScreenLoading : public Core::Utilities::SingletonComponent<UIScreenLoading>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::UIScreenLoading";

    enum class eVisibilityState
    {
        Shown = 0,
        Hidden = 1,
    };

    eVisibilityState VisibilityState() const { return m_VisibilityState; }
    void Show(bool /*_animated*/ = true) { m_VisibilityState = eVisibilityState::Shown; }
    void Hide(bool /*_animated*/ = true) { m_VisibilityState = eVisibilityState::Hidden; }

private:
    eVisibilityState m_VisibilityState = eVisibilityState::Hidden;
};

} // namespace QF::Game::UI::Screens
