#pragma once

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class UIParticleEffect;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::Components::Structures
{

// The game screen's rating widget: the face of the current chapter's rating, the rating as "0.0" and as a
// bar over 0..5. After a rise the rating particles fly into it and it shows the new value when they arrive;
// after a fall or a set it shows it at once. A press opens the rating popup.
class RateUI : public Engine::Component
{
public:
    using UISlider = ::QF::UI::Core::Components::Slider::UISlider;

    static constexpr float kMinValue = 0.0f;
    static constexpr float kMaxValue = 5.0f;

    // Scene settings.
    Engine::Handle<UISlider> m_RateSlider;
    Engine::Handle<Engine::UI::Text> m_RateText;
    Engine::Handle<Engine::UI::Image> m_RateIcon;
    // The flight's template: a UI particle effect whose particles are attracted to the widget.
    Engine::Handle<Engine::UIParticleEffect> particleAttraction;

    // The effect of the latest flight, or none.
    Engine::Handle<Engine::UIParticleEffect> spawnedParticleEffect;

    RateUI() = default;
    // One widget, never cloned: its flights are its own.
    RateUI(const RateUI&) = delete;
    RateUI& operator=(const RateUI&) = delete;

    // The face, the number and the bar, in this order; each keeps what it shows without a current chapter
    // (the bar's bounds are set all the same).
    void UpdateContainer();
    // A flight of `_particleDuration` seconds from `_emitterConstraintTransform` (a UI object, or none: the
    // widget itself) into the widget; when its last particle arrives the widget refreshes and the flight
    // goes. Flights that overlap end each on its own. A widget that is not enabled only refreshes.
    Engine::Task<void> DOCreateParticle(Engine::GameObject* _emitterConstraintTransform,
                                        float _particleDuration);
    // Ends a flight: its listeners go and its object is destroyed.
    void DestroyParticle(Engine::UIParticleEffect* _effect);
    // Bound to the widget's press: opens the rating popup, animated.
    void OnClick();
    // The face of a rating: the rating rounded to one decimal (halves to even) is looked up in the FaceData
    // rows of RateSystem "Default" in row order, both band ends inclusive; the first band holding it wins.
    // "" (no picture) when none does.
    static std::string GetSprite(float _currentValue);

    // The flights under way.
    int FlightCount() const { return static_cast<int>(m_Flights.size()); }

protected:
    void OnEnabled() override;
    // A flight cut short never arrives: it goes with the widget's enabled period.
    void OnDisabled() override;

private:
    struct Flight
    {
        Engine::Handle<Engine::UIParticleEffect> Effect;
        Engine::Connections Listeners;
    };

    void UpdateFace();
    void UpdateRateText();
    void UpdateSlider();
    void DestroyFlights();

    std::vector<Flight> m_Flights;
};

} // namespace QF::Game::Components::Structures
