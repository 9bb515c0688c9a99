#pragma once

#include "game/components/ChangeName.h"
#include "game/ui/UIWindowStandIn.h"

#include <engine/Object.h>

namespace QF::Game::UI
{

// A window stand-in that holds a name editor: set up and shown with the window, hidden with it.
template <class T> class NameEditorStandIn : public UIWindowStandIn<T>
{
public:
    using Action = typename UIWindowStandIn<T>::Action;

    // Scene settings.
    Engine::Handle<Components::ChangeName> m_ChangeName;

    void Show(const Action& _actionStart, const Action& _actionComplete, bool _animated) override
    {
        UIWindowStandIn<T>::Show(_actionStart, _actionComplete, _animated);
        if (Components::ChangeName* editor = m_ChangeName.Get())
        {
            editor->Initialize();
            editor->Show(_animated);
        }
    }

    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _animated) override
    {
        if (Components::ChangeName* editor = m_ChangeName.Get(); editor != nullptr && editor->IsVisible())
            editor->Hide(_animated);
        UIWindowStandIn<T>::Hide(_actionStart, _actionComplete, _animated);
    }
};

} // namespace QF::Game::UI
