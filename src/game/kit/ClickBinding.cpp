/*
 * Attaches a click handler to a button's object, where a component passes clicks on to it from the
 * moment it is enabled.
 */
#include "game/kit/ClickBinding.h"

#include "core/ui/Button/UIButton.h"

#include <engine/GameObject.h>

#include <utility>

namespace QF::Game::Kit
{

void ClickBinding::OnEnabled()
{
    if (auto* button = GetComponent<QF::UI::Core::Components::Button::UIButton>())
        m_Connections += button->OnClickedEvent.Connect(
            [this]
            {
                // Read at click time, so it can be assigned after connecting; empty does nothing.
                if (Handler)
                    Handler();
            });
}

void BindClick(QF::UI::Core::Components::Button::UIButton& _button, std::function<void()> _handler)
{
    _button.gameObject().AddComponent<ClickBinding>()->Handler = std::move(_handler);
}

} // namespace QF::Game::Kit
