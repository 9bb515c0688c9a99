#pragma once

#include "core/ui/Button/UIButton.h"

#include <string>

namespace QF::Game::UI::Gameplay
{

// A button that also shows an information text (why something is locked) when clicked.
class LockButtonInfo : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    // Scene settings.
    std::string m_Info;

    void OnPointerClick(Engine::UI::PointerEventData& _eventData) override;
};

} // namespace QF::Game::UI::Gameplay
