#pragma once

#include <db/BigInteger.h>
#include <engine/Component.h>
#include <engine/Object.h>

#include <string_view>

namespace Engine
{
class FeedbackPlayer;
}
namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components
{

// The pile of tip money at a station's tip point. Guests add to it; collecting it pays the whole pile into
// the cash balance once. Scene state: not saved.
class Tip : public Engine::Component
{
public:
    static constexpr std::string_view kSource = "Tip";
    static constexpr float kParticleDuration = 0.25f;
    static constexpr float kDestroyDelay = 1.0f;

    // Scene data.
    Engine::Handle<Engine::UI::Text> tipAmountText;
    Engine::Handle<Engine::FeedbackPlayer> fbPickup;
    // The cash in the pile.
    Db::BigInteger amount = 0;

    // Adds to the pile and shows its pretty value.
    void IncreaseAmount(const Db::BigInteger& _amount);
    // Pays the pile, reports the daily step, plays the pick-up and destroys the pile after 1 s. The pile is
    // emptied and leaves its tip point at once, so a second pick pays nothing and the next tip starts a new
    // pile.
    void PickTip();
    bool IsCollected() const { return m_Collected; }

protected:
    // A SelectableObject on the pile's object (its tap target) picks the pile when selected.
    void OnEnabled() override;

private:
    void ShowAmount();

    bool m_Collected = false;
};

} // namespace QF::Game::Components
