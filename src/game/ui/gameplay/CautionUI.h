#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

namespace Engine
{
class FeedbackPlayer;
}

namespace QF::Game::UI::Gameplay
{

// A caution sign with a show and a hide animation, bound on the scene object; each call stops the other
// animation first.
class CautionUI : public Engine::Component
{
public:
    Engine::Handle<Engine::FeedbackPlayer> m_HideFB;
    Engine::Handle<Engine::FeedbackPlayer> m_ShowFB;

    void Show();
    void Hide();
};

} // namespace QF::Game::UI::Gameplay
