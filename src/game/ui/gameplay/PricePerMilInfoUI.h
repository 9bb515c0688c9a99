#pragma once

#include <db/BigInteger.h>
#include <engine/Component.h>
#include <engine/Object.h>

namespace Engine
{
class FeedbackPlayer;
}

namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Characters
{
class Character;
}

namespace QF::Game::UI::Gameplay
{

// A world-space label over a character: what a guest has just paid, popping up at every payment. The guest
// sets the amount first and raises its work event second, so the label pops up showing the new amount.
class PricePerMilInfoUI : public Engine::Component
{
public:
    // Scene settings.
    Engine::Handle<Components::Characters::Character> m_Character;
    Engine::Handle<Engine::UI::Text> m_PricePerMilText;
    Engine::Handle<Engine::FeedbackPlayer> m_ShowFB;
    Engine::Handle<Engine::FeedbackPlayer> m_HideFB;

    // The amount in short form ("1.5K").
    void SetPricePerMil(const Db::BigInteger& _pricePerMil);

protected:
    void OnEnabled() override;
    void OnStarted() override;
    // A clone (a guest made from its template) drives its own label.

private:
    void OnWorkComplete();
};

} // namespace QF::Game::UI::Gameplay
