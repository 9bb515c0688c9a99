#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

#include <functional>

namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::Game::Kit
{

// A click handler set on a button's object by the window builder: connected to the button on its object
// while enabled, as the binding a scene file would hold.
class ClickBinding : public Engine::Component
{
public:
    std::function<void()> Handler;

protected:
    void OnEnabled() override;
};

// Binds `_method` of `_target` to clicks of `_button`; a destroyed target is not called.
void BindClick(QF::UI::Core::Components::Button::UIButton& _button, std::function<void()> _handler);
template <class T>
void BindClick(QF::UI::Core::Components::Button::UIButton& _button, T& _target, void (T::*_method)())
{
    BindClick(_button,
              [target = Engine::Handle<T>(&_target), _method]
              {
                  if (T* live = target.Get())
                      (live->*_method)();
              });
}

} // namespace QF::Game::Kit
